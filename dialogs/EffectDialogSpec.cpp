/*
 * Maps each effect mode to the dialog it needs and moves values between that dialog, the settings
 * row and an effect job. Most specs come from FromCatalogue, which reads the catalogue's parameter
 * list; some modes then add remembered cells or an option text. Colour adjustment, rotation and
 * skew are written out by hand. LoadEffectValues and StoreEffectValues use the same cell numbers,
 * so a value stored on OK is proposed next time. EffectJobOf turns the values into a TEffectJob by
 * slider position.
 */
#include "dialogs/EffectDialogSpec.h"

#include "common/Color32.h"
#include "objects/RowCells.h"
#include "raster/BlendModes.h"
#include "raster/EffectCatalogue.h"
#include "storage/KaDataTable.h"

#include <algorithm>

namespace ka {

namespace {

using M = TEffectMode;
using K = TEffectDialogKind;

// Parameter labels (section 1).
constexpr TTextId Intensity{1, 9880}, Hue{1, 9881}, DarkRange{1, 9882}, NoiseAmount{1, 9883},
    Enhancement{1, 9884}, GlowSize{1, 9885}, GlowIntensity{1, 9886}, Level{1, 9887}, Noise{1, 9888},
    Radius{1, 9890}, Passes{1, 9891}, Amount{1, 9892}, Threshold{1, 9893}, Strength{1, 9894},
    Temperature{1, 9895}, Monochrome{1, 9896}, Jagged{1, 9897}, Lightness{1, 9899}, Brightness{1, 9900},
    Contrast{1, 9901}, CyanRed{1, 9902}, MagentaGreen{1, 9903}, YellowBlue{1, 9904}, PreserveLuminosity{1, 9905};
constexpr TTextId Saturation{1, 1053}, Opacity{1, 1137}, Size{1, 1172};

TEffectDialogSpec OneValue(M Mode, TEffectSlider Slider)
{
    TEffectDialogSpec S(Mode, K::OneValue);
    S.Sliders = {Slider};
    return S;
}

// A slider's text and the settings cell that remembers it (-1: none).
struct TLabelled {
    TTextId Label;
    int Cell = -1;
};

// The dialog of a catalogue effect: ranges and defaults come from the
// catalogue, Labels name its sliders in order. Colour, blend mode, edges
// and option follow the catalogue's parameters.
TEffectDialogSpec FromCatalogue(M Mode, std::initializer_list<TLabelled> Labels)
{
    TEffectDialogSpec S(Mode, K::OneValue);
    const TEffectInfo* Info = FindEffect(Mode);
    // An unknown mode gives a OneValue spec without sliders.
    if (!Info)
        return S;
    // Labels are consumed only by the catalogue's slider parameters, because the extras below take
    // none.
    auto Label = Labels.begin();
    for (const TEffectParam& P : Info->Params) {
        switch (P.Field) {
        case TEffectField::Color:
            S.HasColor = true;
            S.ColorDefault = 0xFF000000u | TColor32(P.Default);
            break;
        case TEffectField::BlendMode: S.HasBlendMode = true; break;
        case TEffectField::Direction:
            S.HasEdges = true;
            S.EdgesDefault = P.Default;
            break;
        // Only the default is set here; the check box appears only when the caller sets S.Option.
        case TEffectField::Option: S.OptionDefault = P.Default != 0; break;
        default: {
            // When the catalogue has more sliders than Labels, the extra ones are labelled Amount
            // and are not remembered.
            const TLabelled L = Label != Labels.end() ? *Label++ : TLabelled{Amount};
            S.Sliders.emplace_back(L.Label, P.Min, P.Max, P.Default, L.Cell);
        }
        }
    }
    // Edges decide first, and a blend mode alone does not make Multi: one slider plus a colour
    // gives Multi, one slider alone gives OneValue.
    S.Kind = S.HasEdges ? K::Direction : S.Sliders.size() > 1 || S.HasColor ? K::Multi : K::OneValue;
    return S;
}

// A remembered cell that was never written proposes the default.
std::optional<int> Stored(const TRow* Settings, int Cell)
{
    // Null settings, a negative cell and a cell past the row's end all count as not remembered.
    if (!Settings || Cell < 0 || Cell >= Settings->ItemCount() || Settings->Items(Cell).StoredText().isEmpty())
        return std::nullopt;
    return Settings->Items(Cell).TryValue();
}

void Put(TRow& Settings, int Cell, int Value)
{
    if (Cell < 0)
        return;
    // The row is grown first, so writing cell 47 also works on a shorter row.
    EnsureCellCount(Settings, Cell + 1);
    Settings.Items(Cell).SetValue(Value);
}

} // namespace

std::optional<TEffectDialogSpec> EffectDialogSpec(TEffectMode Mode)
{
    switch (Mode) {
    // The second number in each entry is the settings cell that remembers that slider; entries
    // without one are not remembered.
    case M::emBlur: return FromCatalogue(Mode, {{Radius, 1}});
    case M::emSharpen: return FromCatalogue(Mode, {{Passes, 2}});
    case M::emSoften: return FromCatalogue(Mode, {{Strength, 3}});
    case M::emAddNoise: {
        TEffectDialogSpec S = FromCatalogue(Mode, {{Amount, 4}});
        // The option box is shown but has no cell, so it always starts at the catalogue default.
        S.Option = Monochrome;
        return S;
    }
    case M::emDenoising: return FromCatalogue(Mode, {{Threshold}});
    case M::emIncreaseLight:
    case M::emReduceLight:
    case M::emColdBlue:
    case M::emColdGreen:
    case M::emWarmRed:
    case M::emWarmYellow:
    case M::emFreeze:
    case M::emStyleSunshine:
    case M::emStyleHeart:
    case M::emStyleSunny:
    case M::emStyleDroplet:
    case M::emStyleSnow:
    case M::emStyleStar: return FromCatalogue(Mode, {{Intensity}});
    case M::emYellowing: return FromCatalogue(Mode, {{Level}});
    case M::emAttemper: return FromCatalogue(Mode, {{Temperature}});
    // Hue is remembered in cell 0; Intensity is not.
    case M::emMonochrome: return FromCatalogue(Mode, {{Intensity}, {Hue, 0}});
    case M::emLomo: return FromCatalogue(Mode, {{DarkRange}, {NoiseAmount}, {Enhancement}, {Hue}});
    case M::emGlow: return FromCatalogue(Mode, {{GlowSize}, {GlowIntensity}});
    case M::emOldPhoto: return FromCatalogue(Mode, {{Level}, {Noise}});
    case M::emElegant: return FromCatalogue(Mode, {{Intensity}, {Saturation}});
    case M::emBlendMode: {
        TEffectDialogSpec S = FromCatalogue(Mode, {{Opacity, 46}});
        S.ColorCell = 47;
        S.BlendModeCell = 48;
        return S;
    }
    case M::emFade: {
        TEffectDialogSpec S = FromCatalogue(Mode, {{Size, 25}});
        S.EdgesCell = 27;
        return S;
    }
    case M::emTorn: {
        TEffectDialogSpec S = FromCatalogue(Mode, {{Size, 26}});
        S.EdgesCell = 28;
        S.Option = Jagged;
        S.OptionCell = 45;
        return S;
    }
    case M::emBevel: {
        TEffectDialogSpec S = FromCatalogue(Mode, {{Size, 30}});
        S.EdgesCell = 29;
        return S;
    }
    case M::emColorAdjust: {
        TEffectDialogSpec S(Mode, K::ColorAdjust);
        // The order matters, because EffectJobOf reads these by position, from 0 as hue to 7 as
        // yellow-blue. None of them has a cell, and neither has the option, so the adjustment
        // always opens at zero with Preserve luminosity checked.
        S.Sliders = {{Hue, -180, 180, 0},        {Saturation, -180, 180, 0},   {Lightness, -100, 100, 0},
                     {Brightness, -100, 100, 0}, {Contrast, -100, 100, 0},     {CyanRed, -100, 100, 0},
                     {MagentaGreen, -100, 100, 0}, {YellowBlue, -100, 100, 0}};
        S.Option = PreserveLuminosity;
        S.OptionDefault = true;
        S.LiveWhileDragging = true;
        return S;
    }
    case M::emRotate: {
        // Not from the catalogue, so the range and default are given here.
        TEffectSlider Angle({1, 182}, -90, 90, 0);
        Angle.Suffix = "°";
        return OneValue(Mode, Angle);
    }
    case M::emSkew: return OneValue(Mode, {{1, 180}, -150, 150, 0});
    default: return std::nullopt;
    }
}

TEffectDialogValues LoadEffectValues(const TEffectDialogSpec& Spec, const TRow* Settings)
{
    TEffectDialogValues V;
    for (const TEffectSlider& S : Spec.Sliders)
        V.Sliders.push_back(std::clamp(Stored(Settings, S.Cell).value_or(S.Default), S.Min, S.Max));
    V.Option = Spec.OptionDefault;
    // Options are stored as 0 or -1 (true); any other number is ignored and the default kept.
    if (const auto Option = Stored(Settings, Spec.OptionCell); Option && (*Option == 0 || *Option == -1))
        V.Option = *Option != 0;
    V.Color = Spec.ColorDefault;
    // Only table colours 0..0xFFFFFF are accepted, and they are turned into 32-bit colours.
    if (const auto Color = Stored(Settings, Spec.ColorCell); Color && *Color >= 0 && *Color <= 0xFFFFFF)
        V.Color = TableColorToColor32(*Color);
    V.BlendMode = Stored(Settings, Spec.BlendModeCell).value_or(0);
    // An out-of-range mode falls back to 0, as does a missing one.
    if (V.BlendMode < 0 || V.BlendMode >= BlendModeCount)
        V.BlendMode = 0;
    V.Edges = Spec.EdgesDefault;
    // Edges take four bits, so only 0..15 is accepted.
    if (const auto Edges = Stored(Settings, Spec.EdgesCell); Edges && *Edges >= 0 && *Edges <= 15)
        V.Edges = *Edges;
    return V;
}

void StoreEffectValues(const TEffectDialogSpec& Spec, const TEffectDialogValues& Values, TRow& Settings)
{
    // Only slider positions present in both the spec and Values are written, and Put skips any
    // cell of -1.
    for (size_t i = 0; i < Spec.Sliders.size() && i < Values.Sliders.size(); ++i)
        Put(Settings, Spec.Sliders[i].Cell, Values.Sliders[i]);
    // True is written as -1, matching what LoadEffectValues reads back.
    Put(Settings, Spec.OptionCell, Values.Option ? -1 : 0);
    Put(Settings, Spec.ColorCell, Color32ToTableColor(Values.Color));
    Put(Settings, Spec.BlendModeCell, Values.BlendMode);
    Put(Settings, Spec.EdgesCell, Values.Edges);
}

TEffectJob EffectJobOf(const TEffectDialogSpec& Spec, const TEffectDialogValues& Values)
{
    // A missing slider reads as 0, so one-slider effects get 0 for Value2 to Value4.
    const auto Slider = [&Values](size_t i) { return i < Values.Sliders.size() ? Values.Sliders[i] : 0; };
    TEffectJob Job(Spec.Mode);
    if (Spec.Kind == K::ColorAdjust) {
        ka::TAdjustParams A;
        A.Hue = Slider(0);
        A.Saturation = Slider(1);
        A.Lightness = Slider(2);
        A.Brightness = Slider(3);
        A.Contrast = Slider(4);
        A.BalanceRed = Slider(5);
        A.BalanceGreen = Slider(6);
        A.BalanceBlue = Slider(7);
        A.PreserveLuminosity = Values.Option;
        // Only Adjust is filled for colour adjustment; Params stay as the TEffectJob constructor
        // left them.
        Job.Adjust = A;
        return Job;
    }
    Job.Params.Value = Slider(0);
    // Rotation also carries its slider as Job.Angle, next to Value.
    if (Spec.Mode == TEffectMode::emRotate)
        Job.Angle = Slider(0);
    Job.Params.Value2 = Slider(1);
    Job.Params.Value3 = Slider(2);
    Job.Params.Value4 = Slider(3);
    Job.Params.Option = Values.Option;
    // Colour, blend mode and direction are set only when the spec offers them; otherwise the job
    // keeps its own values.
    if (Spec.HasColor)
        Job.Params.Color = Values.Color;
    if (Spec.HasBlendMode)
        Job.Params.BlendMode = Values.BlendMode;
    if (Spec.HasEdges)
        Job.Params.Direction = Values.Edges;
    return Job;
}

} // namespace ka

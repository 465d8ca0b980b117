#include "dialogs/EffectDialogSpec.h"

#include "common/Color32.h"
#include "objects/RowCells.h"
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

TEffectDialogSpec Multi(M Mode, std::vector<TEffectSlider> Sliders)
{
    TEffectDialogSpec S(Mode, K::Multi);
    S.Sliders = std::move(Sliders);
    return S;
}

TEffectDialogSpec Edges(M Mode, TEffectSlider Slider, int EdgesCell, int EdgesDefault)
{
    TEffectDialogSpec S(Mode, K::Direction);
    S.Sliders = {Slider};
    S.HasEdges = true;
    S.EdgesCell = EdgesCell;
    S.EdgesDefault = EdgesDefault;
    return S;
}

// A remembered cell that was never written proposes the default.
std::optional<int> Stored(const TRow* Settings, int Cell)
{
    if (!Settings || Cell < 0 || Cell >= Settings->ItemCount() || Settings->Items(Cell).StoredText().isEmpty())
        return std::nullopt;
    return Settings->Items(Cell).TryValue();
}

void Put(TRow& Settings, int Cell, int Value)
{
    if (Cell < 0)
        return;
    EnsureCellCount(Settings, Cell + 1);
    Settings.Items(Cell).SetValue(Value);
}

} // namespace

std::optional<TEffectDialogSpec> EffectDialogSpec(TEffectMode Mode)
{
    switch (Mode) {
    case M::emBlur: return OneValue(Mode, {Radius, 1, 80, 3, 1});
    case M::emSharpen: return OneValue(Mode, {Passes, 1, 5, 1, 2});
    case M::emSoften: return OneValue(Mode, {Strength, 1, 10, 3, 3});
    case M::emAddNoise: {
        TEffectDialogSpec S = OneValue(Mode, {Amount, 1, 100, 30, 4});
        S.Option = Monochrome;
        return S;
    }
    case M::emDenoising: return OneValue(Mode, {Threshold, 1, 50, 10});
    case M::emIncreaseLight:
    case M::emReduceLight: return OneValue(Mode, {Intensity, 0, 100, 50});
    case M::emColdBlue:
    case M::emColdGreen:
    case M::emWarmRed:
    case M::emWarmYellow: return OneValue(Mode, {Intensity, 0, 100, 100});
    case M::emYellowing: return OneValue(Mode, {Level, 0, 100, 80});
    case M::emFreeze: return OneValue(Mode, {Intensity, 0, 100, 70});
    case M::emAttemper: return OneValue(Mode, {Temperature, -100, 100, 0});
    case M::emStyleSunshine:
    case M::emStyleHeart: return OneValue(Mode, {Intensity, 0, 100, 60});
    case M::emStyleSunny:
    case M::emStyleDroplet:
    case M::emStyleSnow:
    case M::emStyleStar: return OneValue(Mode, {Intensity, 0, 100, 100});
    case M::emMonochrome: return Multi(Mode, {{Intensity, 0, 100, 100}, {Hue, 0, 360, 30, 0}});
    case M::emLomo:
        return Multi(Mode, {{DarkRange, 10, 100, 80}, {NoiseAmount, 0, 100, 15}, {Enhancement, 0, 100, 50},
                            {Hue, 0, 360, 25}});
    case M::emGlow: {
        TEffectDialogSpec S = Multi(Mode, {{GlowSize, 5, 100, 80}, {GlowIntensity, 0, 100, 70}});
        S.HasColor = true;
        return S;
    }
    case M::emOldPhoto: return Multi(Mode, {{Level, 0, 100, 60}, {Noise, 0, 100, 40}});
    case M::emElegant: return Multi(Mode, {{Intensity, 0, 100, 80}, {Saturation, 0, 100, 80}});
    case M::emBlendMode: {
        TEffectDialogSpec S = Multi(Mode, {{Opacity, 0, 100, 50, 46}});
        S.HasColor = true;
        S.ColorDefault = 0xFFFF8000;
        S.ColorCell = 47;
        S.HasBlendMode = true;
        S.BlendModeCell = 48;
        return S;
    }
    case M::emFade: return Edges(Mode, {Size, 0, 400, 120, 25}, 27, 9);
    case M::emTorn: {
        TEffectDialogSpec S = Edges(Mode, {Size, 5, 15, 12, 26}, 28, 12);
        S.Option = Jagged;
        S.OptionCell = 45;
        return S;
    }
    case M::emBevel: return Edges(Mode, {Size, 0, 100, 15, 30}, 29, 1);
    case M::emColorAdjust: {
        TEffectDialogSpec S(Mode, K::ColorAdjust);
        S.Sliders = {{Hue, -180, 180, 0},        {Saturation, -180, 180, 0},   {Lightness, -100, 100, 0},
                     {Brightness, -100, 100, 0}, {Contrast, -100, 100, 0},     {CyanRed, -100, 100, 0},
                     {MagentaGreen, -100, 100, 0}, {YellowBlue, -100, 100, 0}};
        S.Option = PreserveLuminosity;
        S.OptionDefault = true;
        S.LiveWhileDragging = true;
        return S;
    }
    default: return std::nullopt;
    }
}

const std::vector<QString>& BlendModeNames()
{
    static const std::vector<QString> Names = [] {
        std::vector<QString> N;
        for (const char* Name : {"Normal", "Multiply", "Screen", "Overlay", "Reflect", "Soft Light", "Bright Light",
                                 "Hard Light", "Color Dodge", "Color Burn", "Lighten", "Darken", "Additive",
                                 "Subtractive", "Average", "Difference", "Exclusion", "Negation", "Glow", "Heat",
                                 "Freeze", "Red", "Green", "Blue", "Hue", "Saturation", "Lightness",
                                 "Custom BlendMap"})
            N.push_back(QString::fromLatin1(Name));
        return N;
    }();
    return Names;
}

TEffectDialogValues LoadEffectValues(const TEffectDialogSpec& Spec, const TRow* Settings)
{
    TEffectDialogValues V;
    for (const TEffectSlider& S : Spec.Sliders)
        V.Sliders.push_back(std::clamp(Stored(Settings, S.Cell).value_or(S.Default), S.Min, S.Max));
    V.Option = Spec.OptionDefault;
    if (const auto Option = Stored(Settings, Spec.OptionCell); Option && (*Option == 0 || *Option == -1))
        V.Option = *Option != 0;
    V.Color = Spec.ColorDefault;
    if (const auto Color = Stored(Settings, Spec.ColorCell); Color && *Color >= 0 && *Color <= 0xFFFFFF)
        V.Color = TableColorToColor32(*Color);
    const int BlendModes = int(BlendModeNames().size());
    V.BlendMode = Stored(Settings, Spec.BlendModeCell).value_or(0);
    if (V.BlendMode < 0 || V.BlendMode >= BlendModes)
        V.BlendMode = 0;
    V.Edges = Spec.EdgesDefault;
    if (const auto Edges = Stored(Settings, Spec.EdgesCell); Edges && *Edges >= 0 && *Edges <= 15)
        V.Edges = *Edges;
    return V;
}

void StoreEffectValues(const TEffectDialogSpec& Spec, const TEffectDialogValues& Values, TRow& Settings)
{
    for (size_t i = 0; i < Spec.Sliders.size() && i < Values.Sliders.size(); ++i)
        Put(Settings, Spec.Sliders[i].Cell, Values.Sliders[i]);
    Put(Settings, Spec.OptionCell, Values.Option ? -1 : 0);
    Put(Settings, Spec.ColorCell, Color32ToTableColor(Values.Color));
    Put(Settings, Spec.BlendModeCell, Values.BlendMode);
    Put(Settings, Spec.EdgesCell, Values.Edges);
}

TEffectJob EffectJobOf(const TEffectDialogSpec& Spec, const TEffectDialogValues& Values)
{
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
        Job.Adjust = A;
        return Job;
    }
    Job.Params.Value = Slider(0);
    Job.Params.Value2 = Slider(1);
    Job.Params.Value3 = Slider(2);
    Job.Params.Value4 = Slider(3);
    Job.Params.Option = Values.Option;
    if (Spec.HasColor)
        Job.Params.Color = Values.Color;
    if (Spec.HasBlendMode)
        Job.Params.BlendMode = Values.BlendMode;
    if (Spec.HasEdges)
        Job.Params.Direction = Values.Edges;
    return Job;
}

} // namespace ka

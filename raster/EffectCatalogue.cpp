/*
 * Holds a constant table of the whole-picture effects with their names and parameter descriptions,
 * and looks entries up by mode or name with a linear search. Each parameter names the
 * TEffectParams field it fills, and FieldValue and SetFieldValue read and write that field.
 * Callers can therefore list, range-check and apply parameters without knowing the effect. Effects
 * with the same controls share one array: Tint serves the four colour tints, and Light serves both
 * light effects.
 */
#include "raster/EffectCatalogue.h"

#include "raster/Effects.h"

#include <algorithm>
#include <cstring>

namespace ka {

namespace {

using F = TEffectField;
using M = TEffectMode;

// Each parameter entry is {label, minimum, maximum, default, field it fills}.
constexpr TEffectParam Blur[] = {{"radius", 1, 80, 5, F::Value}};
constexpr TEffectParam Sharpen[] = {{"passes", 1, 5, 1, F::Value}};
// An option parameter runs 0..1 and is stored as a bool through the Option field.
constexpr TEffectParam Noise[] = {{"amount", 1, 100, 20, F::Value}, {"monochrome", 0, 1, 0, F::Option}};
constexpr TEffectParam Denoise[] = {{"threshold", 1, 50, 10, F::Value}};
constexpr TEffectParam Soften[] = {{"strength", 1, 10, 3, F::Value}};
// Hue parameters take 0..360; only monochrome and lomo have one.
constexpr TEffectParam Monochrome[] = {{"intensity", 0, 100, 100, F::Value}, {"hue", 0, 360, 30, F::Value2}};
constexpr TEffectParam Light[] = {{"amount", 0, 100, 50, F::Value}};
constexpr TEffectParam Lomo[] = {{"dark-range", 10, 100, 80, F::Value},
                                 {"noise", 0, 100, 15, F::Value2},
                                 {"contrast", 0, 100, 50, F::Value3},
                                 {"hue", 0, 360, 25, F::Value4}};
constexpr TEffectParam Glow[] = {{"range", 5, 100, 80, F::Value},
                                 {"intensity", 0, 100, 70, F::Value2},
                                 {"color", 0, 0xFFFFFF, 0xFFFFFF, F::Color}};
constexpr TEffectParam OldPhoto[] = {{"level", 0, 100, 60, F::Value}, {"noise", 0, 100, 40, F::Value2}};
// The edges value is the sum of the edge bits, so 15, the default, selects all four edges.
constexpr TEffectParam Fade[] = {{"size", 0, 400, 40, F::Value}, {"edges", 0, 15, 15, F::Direction}};
constexpr TEffectParam Torn[] = {
    {"size", 5, 15, 10, F::Value}, {"edges", 0, 15, 15, F::Direction}, {"jagged", 0, 1, 0, F::Option}};
constexpr TEffectParam Bevel[] = {{"size", 0, 100, 10, F::Value}, {"edges", 0, 15, 15, F::Direction}};
constexpr TEffectParam Tint[] = {{"amount", 0, 100, 100, F::Value}};
constexpr TEffectParam Yellowing[] = {{"amount", 0, 100, 80, F::Value}};
constexpr TEffectParam Elegant[] = {{"intensity", 0, 100, 80, F::Value}, {"saturation", 0, 100, 80, F::Value2}};
constexpr TEffectParam Freeze[] = {{"amount", 0, 100, 70, F::Value}};
// The only parameter with a negative range; its default of 0 sits in the middle.
constexpr TEffectParam Attemper[] = {{"amount", -100, 100, 0, F::Value}};
constexpr TEffectParam BlendMode[] = {{"opacity", 0, 100, 50, F::Value},
                                      {"color", 0, 0xFFFFFF, 0xFF8000, F::Color},
                                      {"blend-mode", 0, 27, 0, F::BlendMode}};
constexpr TEffectParam StyleSixty[] = {{"amount", 0, 100, 60, F::Value}};
constexpr TEffectParam StyleFull[] = {{"amount", 0, 100, 100, F::Value}};

// Grayscale and invert have empty spans, so they take no parameters. Name lookup returns the first
// match, which makes each name here the single one a caller can reach.
constexpr TEffectInfo Catalogue[] = {
    {M::emBlur, "blur", Blur},
    {M::emSharpen, "sharpen", Sharpen},
    {M::emAddNoise, "add-noise", Noise},
    {M::emDenoising, "denoise", Denoise},
    {M::emGrayscale, "grayscale", {}},
    {M::emInvert, "invert", {}},
    {M::emSoften, "soften", Soften},
    {M::emMonochrome, "monochrome", Monochrome},
    {M::emIncreaseLight, "increase-light", Light},
    {M::emReduceLight, "reduce-light", Light},
    {M::emLomo, "lomo", Lomo},
    {M::emGlow, "glow", Glow},
    {M::emOldPhoto, "old-photo", OldPhoto},
    {M::emFade, "fade", Fade},
    {M::emTorn, "torn", Torn},
    {M::emBevel, "bevel", Bevel},
    {M::emColdBlue, "cold-blue", Tint},
    {M::emColdGreen, "cold-green", Tint},
    {M::emWarmRed, "warm-red", Tint},
    {M::emWarmYellow, "warm-yellow", Tint},
    {M::emYellowing, "yellowing", Yellowing},
    {M::emElegant, "elegant", Elegant},
    {M::emFreeze, "freeze", Freeze},
    {M::emAttemper, "attemper", Attemper},
    {M::emBlendMode, "blend-mode", BlendMode},
    {M::emStyleSunshine, "style-sunshine", StyleSixty},
    {M::emStyleSunny, "style-sunny", StyleFull},
    {M::emStyleDroplet, "style-droplet", StyleFull},
    {M::emStyleSnow, "style-snow", StyleFull},
    {M::emStyleStar, "style-star", StyleFull},
    {M::emStyleHeart, "style-heart", StyleSixty},
};

} // namespace

std::span<const TEffectInfo> EffectCatalogue()
{
    // A span over the static table, valid for the whole run of the program.
    return Catalogue;
}

const TEffectInfo* FindEffect(TEffectMode Mode)
{
    // Returns a pointer into the static table, so it never dangles; for a repeated mode, the first
    // entry wins.
    const auto it = std::find_if(std::begin(Catalogue), std::end(Catalogue), [Mode](const TEffectInfo& e) { return e.Mode == Mode; });
    return it == std::end(Catalogue) ? nullptr : it;
}

const TEffectInfo* FindEffect(const char* Name)
{
    // The name must match exactly, case included, and Name must not be null, because strcmp reads
    // it.
    const auto it = std::find_if(std::begin(Catalogue), std::end(Catalogue),
                                 [Name](const TEffectInfo& e) { return std::strcmp(e.Name, Name) == 0; });
    return it == std::end(Catalogue) ? nullptr : it;
}

int FieldValue(const TEffectParams& Params, TEffectField Field)
{
    switch (Field) {
    case F::Value: return Params.Value;
    case F::Value2: return Params.Value2;
    case F::Value3: return Params.Value3;
    case F::Value4: return Params.Value4;
    // The alpha byte is masked off, so the value matches a colour parameter's 0..0xFFFFFF range.
    case F::Color: return int(Params.Color & 0xFFFFFF);
    case F::BlendMode: return Params.BlendMode;
    case F::Direction: return Params.Direction;
    case F::Option: return Params.Option ? 1 : 0;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

void SetFieldValue(TEffectParams& Params, TEffectField Field, int Value)
{
    switch (Field) {
    case F::Value: Params.Value = Value; break;
    case F::Value2: Params.Value2 = Value; break;
    case F::Value3: Params.Value3 = Value; break;
    case F::Value4: Params.Value4 = Value; break;
    // Alpha is forced opaque and any bits above 0xFFFFFF are dropped: for example, 0x1FF8000 is
    // stored as 0xFFFF8000.
    case F::Color: Params.Color = 0xFF000000u | (TColor32(Value) & 0xFFFFFF); break;
    case F::BlendMode: Params.BlendMode = Value; break;
    case F::Direction: Params.Direction = Value; break;
    // Any nonzero value switches the option on.
    case F::Option: Params.Option = Value != 0; break;
    }
}

} // namespace ka

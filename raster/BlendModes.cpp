/*
 * Computes the blend-mode overlay: each mode gives a value X per channel (a whole colour for the
 * HSL modes), and Step moves B towards X by the coverage c. BlendModeColor and OverlayPixel
 * evaluate one pixel directly. OverlayBitmap builds 256 x 256 tables once per call through
 * TChannelMaps and then only looks values up. OverlayColor, whose F is constant, needs just three
 * 256-entry tables of already stepped values.
 */
#include "raster/BlendModes.h"

#include "raster/EffectMath.h"
#include "raster/EffectRows.h"
#include "raster/Hsl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ka {

namespace {

// Indexed by the enum's value, so the order must follow TBlendMode.
constexpr const char* Names[BlendModeCount] = {
    "Normal", "Multiply", "Screen", "Overlay", "Reflect", "Soft Light", "Bright Light",
    "Hard Light", "Color Dodge", "Color Burn", "Lighten", "Darken", "Additive", "Subtractive",
    "Average", "Difference", "Exclusion", "Negation", "Glow", "Heat", "Freeze",
    "Red", "Green", "Blue", "Hue", "Saturation", "Lightness", "Custom BlendMap",
};

// Divides by 256, not 255: Screen(0, 0) is 255 - 65025 / 256 = 255 - 254 = 1.
int Screen(int F, int B) { return 255 - (255 - F) * (255 - B) / 256; }
int Overlay(int F, int B) { return B < 128 ? F * B / 128 : 255 - (255 - F) * (255 - B) / 128; }

// round(sqrt(N)) for N <= 255 * 255, exactly: N is rounded up when it lies
// past the midpoint s^2 + s + 1/4 between s^2 and (s + 1)^2.
int RoundSqrt(int N)
{
    // Example: N = 6 gives s = 2, and 6 is not above 2 * 2 + 2, so the result is 2 (sqrt 6 is
    // about 2.45); N = 7 is above it and gives 3. The loops correct any error of the
    // floating-point root.
    int s = int(std::sqrt(double(N)));
    while (s * s > N)
        --s;
    while ((s + 1) * (s + 1) <= N)
        ++s;
    return N > s * s + s ? s + 1 : s;
}

// X of the modes that treat the three channels alike.
int ChannelValue(TBlendMode Mode, int F, int B)
{
    switch (Mode) {
    case TBlendMode::bmMultiply: return F * B / 256;
    case TBlendMode::bmScreen: return Screen(F, B);
    case TBlendMode::bmOverlay: return Overlay(F, B);
    // Each division whose divisor can reach zero is guarded by the test before it, which returns
    // that case's limit value instead.
    case TBlendMode::bmReflect: return F == 255 ? 255 : std::min(255, B * B / (255 - F));
    case TBlendMode::bmSoftLight: {
        const int m = F * B / 256;
        return m + (Screen(F, B) - m) * B / 256;
    }
    case TBlendMode::bmBrightLight: return RoundSqrt(F * B);
    case TBlendMode::bmHardLight: return Overlay(B, F);
    case TBlendMode::bmColorDodge: return F == 255 ? 255 : std::min(255, B * 256 / (255 - F));
    case TBlendMode::bmColorBurn: return F == 0 ? 0 : std::max(0, 255 - (255 - B) * 256 / F);
    case TBlendMode::bmLighten: return std::max(F, B);
    case TBlendMode::bmDarken: return std::min(F, B);
    case TBlendMode::bmAdditive: return std::min(255, F + B);
    case TBlendMode::bmSubtractive: return std::max(0, F + B - 256);
    case TBlendMode::bmAverage: return (F + B) / 2;
    case TBlendMode::bmDifference: return std::abs(F - B);
    case TBlendMode::bmExclusion: return ClampLevel(F + B - F * B / 128);
    case TBlendMode::bmNegation: return 255 - std::abs(255 - F - B);
    case TBlendMode::bmGlow: return B == 255 ? 255 : std::min(255, F * F / (255 - B));
    case TBlendMode::bmHeat: return B == 0 ? 0 : 255 - std::min(255, (255 - F) * (255 - F) / B);
    case TBlendMode::bmFreeze: return F == 0 ? 0 : 255 - std::min(255, (255 - B) * (255 - B) / F);
    default: return F; // Normal, and the custom map when there is none
    }
}

bool IsHslMode(TBlendMode Mode)
{
    return Mode == TBlendMode::bmHue || Mode == TBlendMode::bmSaturation || Mode == TBlendMode::bmLightness;
}

// Which rule gives X for channel Shift (16 red, 8 green, 0 blue) of the
// modes that work per channel: the mode's own, F's channel or B's.
enum class TChannelRule { Mode, TakeF, KeepB };

TChannelRule RuleOf(TBlendMode Mode, int Shift)
{
    // Example: bmGreen gives TakeF for shift 8 and KeepB for 16 and 0; any mode other than the
    // three channel modes gives Mode for every shift.
    const int replaced = Mode == TBlendMode::bmRed ? 16 : Mode == TBlendMode::bmGreen ? 8
                       : Mode == TBlendMode::bmBlue ? 0 : -1;
    if (replaced < 0)
        return TChannelRule::Mode;
    return replaced == Shift ? TChannelRule::TakeF : TChannelRule::KeepB;
}

int ChannelX(TBlendMode Mode, TChannelRule Rule, int F, int B, const TBlendMap* Custom)
{
    if (Rule != TChannelRule::Mode)
        return Rule == TChannelRule::TakeF ? F : B;
    // The map is read with F as the row and B as the column, the layout of TBlendMap.
    if (Mode == TBlendMode::bmCustom && Custom)
        return (*Custom)[F * 256 + B];
    return ChannelValue(Mode, F, B);
}

TColor32 HslModeColor(TColor32 F, TColor32 B, TBlendMode Mode)
{
    const THsl f = RgbToHsl(F);
    THsl b = RgbToHsl(B);
    if (Mode == TBlendMode::bmHue)
        b.H = f.H;
    else if (Mode == TBlendMode::bmSaturation)
        b.S = f.S;
    else
        b.L = f.L;
    return HslToRgb(b, AlphaOf(B));
}

// B moved towards X by c/256 of the way (truncated towards zero).
inline int Step(int B, int X, int C) { return B + TruncDiv256((X - B) * C); }

// Example: alpha 128 under master 255 gives 255 * 128 / 256 = 127.
inline int Coverage(TColor32 F, int Master) { return Master * int(F >> 24) / 256; }

// Example through Step: B 255, X 0 and c 254 give 255 + trunc(-64770 / 256) = 255 - 253 = 2.
inline TColor32 Mix(TColor32 X, TColor32 B, int C)
{
    return (B & 0xFF000000u) | (TColor32(Step(RedOf(B), RedOf(X), C)) << 16) |
           (TColor32(Step(GreenOf(B), GreenOf(X), C)) << 8) | TColor32(Step(BlueOf(B), BlueOf(X), C));
}

// The three channel maps of a per-channel mode, built once per overlay
// (256 x 256 values each, shared where the rules agree).
class TChannelMaps {
public:
    TChannelMaps(TBlendMode Mode, const TBlendMap* Custom)
    {
        // For bmRed the rules are TakeF, KeepB, KeepB, so blue reuses green's table; for any other
        // mode all three are Mode, and one table of 65536 bytes serves every channel.
        const TChannelRule rules[3] = {RuleOf(Mode, 16), RuleOf(Mode, 8), RuleOf(Mode, 0)};
        for (int i = 0; i < 3; ++i) {
            // std::find searches only the earlier rules, so the first channel with a given rule
            // owns the table and later channels point into it.
            const auto same = std::find(rules, rules + i, rules[i]);
            if (same != rules + i) {
                FMap[i] = FMap[same - rules];
                continue;
            }
            FOwned[i].resize(256 * 256);
            for (int f = 0; f < 256; ++f)
                for (int b = 0; b < 256; ++b)
                    FOwned[i][f * 256 + b] = std::uint8_t(ChannelX(Mode, rules[i], f, b, Custom));
            FMap[i] = FOwned[i].data();
        }
    }

    // Coverage is computed once per pixel and applies to all three looked-up values; B's alpha
    // passes through.
    TColor32 Pixel(TColor32 F, TColor32 B, int Master) const
    {
        const int c = Coverage(F, Master);
        const auto channel = [&](int i, int Shift) {
            const int f = (F >> Shift) & 0xFF, b = (B >> Shift) & 0xFF;
            return TColor32(Step(b, FMap[i][f * 256 + b], c)) << Shift;
        };
        return (B & 0xFF000000u) | channel(0, 16) | channel(1, 8) | channel(2, 0);
    }

private:
    // FMap[i] points into FOwned[i] or into an earlier channel's vector; FOwned entries of
    // channels that share stay empty.
    std::vector<std::uint8_t> FOwned[3];
    const std::uint8_t* FMap[3] = {};
};

} // namespace

const char* BlendModeName(TBlendMode Mode)
{
    const int i = int(Mode);
    // Values outside the enum's range get an empty name rather than reading past Names.
    return i >= 0 && i < BlendModeCount ? Names[i] : "";
}

TColor32 BlendModeColor(TColor32 F, TColor32 B, TBlendMode Mode, const TBlendMap* Custom)
{
    if (IsHslMode(Mode))
        return HslModeColor(F, B, Mode);
    const auto x = [&](int Shift) {
        return TColor32(ChannelX(Mode, RuleOf(Mode, Shift), (F >> Shift) & 0xFF, (B >> Shift) & 0xFF, Custom))
               << Shift;
    };
    return (B & 0xFF000000u) | x(16) | x(8) | x(0);
}

TColor32 OverlayPixel(TColor32 F, TColor32 B, TBlendMode Mode, std::uint8_t Master, const TBlendMap* Custom)
{
    return Mix(BlendModeColor(F, B, Mode, Custom), B, Coverage(F, Master));
}

void OverlayBitmap(TBitmap32& Work, const TBitmap32& Layer, TBlendMode Mode, std::uint8_t Master,
                   const TBlendMap* Custom)
{
    // Master 0 gives c = 0 for every pixel, so each Step would leave B unchanged and the work is
    // skipped.
    if (Layer.Width() != Work.Width() || Layer.Height() != Work.Height() || Master == 0)
        return;
    if (IsHslMode(Mode)) {
        // The HSL modes depend on all three channels at once, so no per-channel table can hold
        // them and each pixel is converted.
        ForEachRow(Work, [&](int Y, TColor32* Row, int Width) {
            const TColor32* f = Layer.ScanLine(Y);
            for (int x = 0; x < Width; ++x)
                Row[x] = Mix(HslModeColor(f[x], Row[x], Mode), Row[x], Coverage(f[x], Master));
        });
        return;
    }
    const TChannelMaps maps(Mode, Custom);
    ForEachRow(Work, [&](int Y, TColor32* Row, int Width) {
        const TColor32* f = Layer.ScanLine(Y);
        for (int x = 0; x < Width; ++x)
            Row[x] = maps.Pixel(f[x], Row[x], Master);
    });
}

void OverlayColor(TBitmap32& Work, TColor32 Color, TBlendMode Mode, const TBlendMap* Custom)
{
    // Example: alpha 1 gives 255 * 1 / 256 = 0, so colours at alpha 0 or 1 change nothing and
    // return early.
    const int c = Coverage(Color, 255);
    if (c == 0)
        return;
    if (IsHslMode(Mode)) {
        ForEachRow(Work, [&](int, TColor32* Row, int Width) {
            for (int x = 0; x < Width; ++x)
                Row[x] = Mix(HslModeColor(Color, Row[x], Mode), Row[x], c);
        });
        return;
    }
    // F is the same everywhere, so each channel's result is a function of
    // B's channel alone: three tables of 256.
    std::uint32_t table[3][256];
    const int shifts[3] = {16, 8, 0};
    for (int i = 0; i < 3; ++i) {
        const int f = (Color >> shifts[i]) & 0xFF;
        const TChannelRule rule = RuleOf(Mode, shifts[i]);
        for (int b = 0; b < 256; ++b)
            table[i][b] = std::uint32_t(Step(b, ChannelX(Mode, rule, f, b, Custom), c)) << shifts[i];
    }
    ForEachRow(Work, [&](int, TColor32* Row, int Width) {
        for (int x = 0; x < Width; ++x) {
            const TColor32 b = Row[x];
            Row[x] = (b & 0xFF000000u) | table[0][(b >> 16) & 0xFF] | table[1][(b >> 8) & 0xFF] | table[2][b & 0xFF];
        }
    });
}

} // namespace ka

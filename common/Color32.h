#pragma once
// The pixel colour of the whole program and its bridge to table colours.
//
// TColor32 is 0xAARRGGBB with straight (not premultiplied) alpha.
// Colours kept in table cells are 0x00BBGGRR integers written as decimal
// text. These two helpers are the only way between the two forms: never
// build a QColor or a TColor32 from a table value by hand.

#include <cstdint>

using TColor32 = std::uint32_t;

namespace ka {

constexpr TColor32 Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255)
{
    return (TColor32(a) << 24) | (TColor32(r) << 16) | (TColor32(g) << 8) | TColor32(b);
}

constexpr std::uint8_t AlphaOf(TColor32 c) { return std::uint8_t(c >> 24); }
constexpr std::uint8_t RedOf(TColor32 c) { return std::uint8_t(c >> 16); }
constexpr std::uint8_t GreenOf(TColor32 c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t BlueOf(TColor32 c) { return std::uint8_t(c); }

// Table value 0x00BBGGRR -> TColor32 with the given alpha. Bits above the
// 24 colour bits (system-colour flags of older files) are ignored.
constexpr TColor32 TableColorToColor32(int tableColor, std::uint8_t alpha = 255)
{
    const auto v = static_cast<std::uint32_t>(tableColor);
    return Color32(std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), alpha);
}

// TColor32 -> table value 0x00BBGGRR; alpha is dropped.
constexpr int Color32ToTableColor(TColor32 c)
{
    return int(TColor32(RedOf(c)) | (TColor32(GreenOf(c)) << 8) | (TColor32(BlueOf(c)) << 16));
}

} // namespace ka

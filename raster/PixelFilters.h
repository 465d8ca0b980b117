#pragma once
// The per-pixel filters the effects are built from. Each works in place on
// the whole bitmap, keeps alpha, clamps channels to 0..255 and splits large
// pictures over rows. Integer divisions of negative values truncate
// towards zero.

#include "raster/Bitmap32.h"

#include <cstdint>

namespace ka {

// Adds Amount (-255..255) to R, G and B.
void Brightness(TBitmap32& Work, int Amount);
// d = Amount * |127 - v| / 255; v + d for v >= 128, else v - d. Amount
// 0..255 raises contrast; a negative amount lowers it.
void Contrast(TBitmap32& Work, int Amount);
// Amount -100..100 towards black or white: with b = round(Amount x 2.55),
// v += b * v / 255 (b <= 0) or v += b * (255 - v) / 255; transparent pixels
// are left alone.
void Lightness(TBitmap32& Work, int Amount);
// Brightness, then contrast, in one pass over the picture.
void BrightnessContrast(TBitmap32& Work, int Brightness, int Contrast);
// Turns the hue by Hue degrees and changes saturation by Saturation
// (-255..254; 0 keeps it); greys are left alone.
void HueSaturation(TBitmap32& Work, int Hue, int Saturation);
// R = G = B = (R * 61 + G * 174 + B * 21) >> 8.
void Grayscale(TBitmap32& Work);
// R, G, B := 255 - value.
void Invert(TBitmap32& Work);
// Adds noise in [-Range/2, Range/2) to visible pixels: one value for all
// three channels when Monochrome, else one per channel. Seed 0 draws a
// fresh seed.
void AddNoise(TBitmap32& Work, int Range, bool Monochrome, std::uint32_t Seed);
// Every pixel's alpha := Alpha * alpha / 255 (rounded).
void ScaleAlpha(TBitmap32& Work, std::uint8_t Alpha);

} // namespace ka

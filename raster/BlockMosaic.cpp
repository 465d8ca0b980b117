/*
 * Replaces each block of a fixed grid with the rounded mean colour of its pixels, limited to an
 * optional pixel region. For each row of blocks MosaicBlocks makes two passes over the same pixel
 * runs. The first pass adds every pixel to its block's TBlockSum. The second writes the means
 * back, so no pixel is overwritten before its block's sum is complete.
 */
#include "raster/BlockMosaic.h"

#include "raster/Blend.h"
#include "raster/PixelRegion.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using namespace ka;

struct TBlockSum {
    std::uint64_t R = 0, G = 0, B = 0, A = 0, Count = 0, Pixels = 0;

    void Add(TColor32 C, TColor32 Canvas)
    {
        ++Pixels;
        A += ka::AlphaOf(C);
        if (ka::AlphaOf(C) == 0)
            return;
        // A partly transparent pixel counts with the colour it shows over the canvas made opaque;
        // a fully transparent pixel adds only to the alpha mean.
        const TColor32 Over = ka::AlphaOf(C) == 255 ? C : ka::BlendPixel(C, Canvas | 0xFF000000u);
        R += ka::RedOf(Over);
        G += ka::GreenOf(Over);
        B += ka::BlueOf(Over);
        ++Count;
    }

    // The mean colour with alpha 255; the canvas colour when no pixel counted.
    TColor32 Mean(TColor32 Canvas) const
    {
        if (Count == 0)
            return Canvas | 0xFF000000u;
        // Rounds to nearest: red sums of 10 and 11 with a Count of 2 give (21 + 1) / 2 = 11.
        const auto Avg = [this](std::uint64_t Sum) { return std::uint8_t((Sum + Count / 2) / Count); };
        return ka::Color32(Avg(R), Avg(G), Avg(B));
    }

    std::uint8_t MeanAlpha() const { return Pixels == 0 ? 0 : std::uint8_t((A + Pixels / 2) / Pixels); }
};

} // namespace

namespace ka {

void MosaicBlocks(TBitmap32& Bmp, const TMosaicOptions& Options, const TPixelRegion* Area)
{
    const int Block = std::max(Options.Block, 1);
    const QRect Bounds = Area ? Area->Bounds().intersected(Bmp.BoundsRect()) : Bmp.BoundsRect();
    if (Bounds.isEmpty())
        return;
    const int W = Bmp.Width();
    TColor32* Bits = Bmp.Bits();
    // Blocks stay on the picture's grid whatever the area, so redacting
    // two touching areas gives one even mosaic.
    const int FirstCol = Bounds.left() / Block, LastCol = Bounds.right() / Block;
    const int FirstRow = Bounds.top() / Block, LastRow = Bounds.bottom() / Block;
    std::vector<TBlockSum> Sums(size_t(LastCol - FirstCol + 1));
    const auto Visit = [&](int Top, int Bottom, auto&& Fn) {
        const QRect Band(Bounds.left(), Top, Bounds.width(), Bottom - Top);
        if (Area) {
            ForEachRowRun(*Area, Band, Fn);
        } else {
            for (int Y = Top; Y < Bottom; ++Y)
                Fn(Y, Band.left(), Band.right() + 1);
        }
    };
    for (int Row = FirstRow; Row <= LastRow; ++Row) {
        // Each band is this block row cut to Bounds: with Block 8 and Bounds starting at y 13, row
        // 1 covers y 13 up to 16.
        const int Top = std::max(Row * Block, Bounds.top());
        const int Bottom = std::min((Row + 1) * Block, Bounds.bottom() + 1);
        std::fill(Sums.begin(), Sums.end(), TBlockSum());
        Visit(Top, Bottom, [&](int Y, int L, int R) {
            const TColor32* Line = Bits + qsizetype(Y) * W;
            for (int X = L; X < R; ++X)
                Sums[size_t(X / Block - FirstCol)].Add(Line[X], Options.Canvas);
        });
        std::vector<TColor32> Means(Sums.size());
        std::vector<std::uint8_t> Alphas(Sums.size());
        for (size_t i = 0; i < Sums.size(); ++i) {
            Means[i] = Sums[i].Mean(Options.Canvas) & 0x00FFFFFFu;
            Alphas[i] = Sums[i].MeanAlpha();
        }
        Visit(Top, Bottom, [&](int Y, int L, int R) {
            TColor32* Line = Bits + qsizetype(Y) * W;
            for (int X = L; X < R; ++X) {
                const size_t i = size_t(X / Block - FirstCol);
                // With AverageAlpha every pixel takes its block's mean alpha; otherwise it keeps
                // its own.
                const TColor32 Alpha = Options.AverageAlpha ? TColor32(Alphas[i]) << 24 : Line[X] & 0xFF000000u;
                Line[X] = Alpha | Means[i];
            }
        });
    }
}

} // namespace ka

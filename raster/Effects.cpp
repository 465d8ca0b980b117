#include "raster/Effects.h"

#include "raster/ParallelRows.h"

#include <algorithm>

namespace ka {

namespace {

template <typename PixelFn>
void ForEachPixel(TBitmap32& Work, PixelFn Fn)
{
    Work.Unshare();
    const int Width = Work.Width();
    ParallelRows(Work.Height(), [&](int Y0, int Y1) {
        for (int Y = Y0; Y < Y1; ++Y) {
            TColor32* Row = Work.ScanLine(Y);
            for (int X = 0; X < Width; ++X)
                Row[X] = Fn(Row[X]);
        }
    }, Width);
}

void Grayscale(TBitmap32& Work)
{
    ForEachPixel(Work, [](TColor32 C) {
        const TColor32 V = (RedOf(C) * 61 + GreenOf(C) * 174 + BlueOf(C) * 21) >> 8;
        return (C & 0xFF000000) | (V << 16) | (V << 8) | V;
    });
}

void Invert(TBitmap32& Work)
{
    ForEachPixel(Work, [](TColor32 C) { return C ^ 0x00FFFFFF; });
}

void Brightness(TBitmap32& Work, int Amount)
{
    ForEachPixel(Work, [Amount](TColor32 C) {
        const auto Add = [Amount](int V) { return TColor32(std::clamp(V + Amount, 0, 255)); };
        return (C & 0xFF000000) | (Add(RedOf(C)) << 16) | (Add(GreenOf(C)) << 8) | Add(BlueOf(C));
    });
}

} // namespace

bool RunEffect(TBitmap32& Work, TEffectMode Mode, const TEffectParams&, const TBitmap32*)
{
    switch (Mode) {
    case TEffectMode::emGrayscale:
        Grayscale(Work);
        return true;
    case TEffectMode::emInvert:
        Invert(Work);
        return true;
    default:
        return false;
    }
}

void AdjustImage(TBitmap32& Work, const TAdjustParams& Params)
{
    if (Params.Brightness != 0)
        Brightness(Work, Params.Brightness);
}

} // namespace ka

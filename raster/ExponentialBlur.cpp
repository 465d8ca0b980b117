#include "raster/ExponentialBlur.h"

#include "raster/ParallelRows.h"
#include "raster/PixelMath.h"
#include "raster/RecursiveGaussian.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The picture is filtered along its columns, then along its rows, in place.
// Each pass takes a strip of neighbouring lines at a time into a float
// buffer, one buffer row per position along the lines, so the recursion
// (which runs along the lines) works on whole buffer rows: plain loops the
// compiler vectorises, on a strip that fits in the core's cache. Working in
// place needs no picture-sized scratch; the price is one rounding to 8 bits
// between the passes, which the second pass smooths out again.

namespace ka {

namespace {

// Floats per buffer row. A column strip visits every picture row for a
// short run of pixels, so it is made wider (fewer visits) than a row strip,
// yet small enough to stay in the core's cache.
constexpr int ColumnStripFloats = 256;
constexpr int RowStripFloats = 64;
constexpr int FrontPadding = 3; // scratch rows TRecursiveGaussian::Filter needs
constexpr int BackPadding = 4;

// Colour pixels are filtered as premultiplied floats (alpha, red, green,
// blue, 0..255), so transparent pixels add no colour.
struct TColorLanes {
    using TPixel = TColor32;
    static constexpr int Lanes = 4;

    static void LoadPixels(const TColor32* Src, int Count, float* __restrict Out)
    {
        for (int i = 0; i < Count; ++i) {
            const TColor32 c = Src[i];
            const float a = float(c >> 24);
            const float k = a * (1.0f / 255.0f);
            Out[4 * i] = a;
            Out[4 * i + 1] = float((c >> 16) & 0xFF) * k;
            Out[4 * i + 2] = float((c >> 8) & 0xFF) * k;
            Out[4 * i + 3] = float(c & 0xFF) * k;
        }
    }

    static void StorePixels(const float* __restrict In, int Count, TColor32* Dst)
    {
        for (int i = 0; i < Count; ++i) {
            const float* p = In + 4 * i;
            const std::uint32_t a = ChannelFromFloat(p[0]);
            const float k = 255.0f / (std::abs(p[0]) + 1e-6f);
            const TColor32 colour = PackColor(a, ChannelFromFloat(p[1] * k), ChannelFromFloat(p[2] * k),
                                              ChannelFromFloat(p[3] * k));
            // Nothing left to show: keep the old colour, now fully transparent.
            const TColor32 keepOld = 0u - TColor32(a == 0);
            Dst[i] = (Dst[i] & 0x00FFFFFFu & keepOld) | (colour & ~keepOld);
        }
    }
};

struct TMaskLanes {
    using TPixel = std::uint8_t;
    static constexpr int Lanes = 1;

    static void LoadPixels(const std::uint8_t* Src, int Count, float* __restrict Out)
    {
        for (int i = 0; i < Count; ++i)
            Out[i] = float(Src[i]);
    }

    static void StorePixels(const float* __restrict In, int Count, std::uint8_t* Dst)
    {
        for (int i = 0; i < Count; ++i)
            Dst[i] = std::uint8_t(ChannelFromFloat(In[i]));
    }
};

// The float rows of one strip, with the scratch rows the filter needs.
class TStripBuffer {
public:
    TStripBuffer(int Length, int Floats)
        : FFloats(
              std::make_unique_for_overwrite<float[]>(size_t(Length + FrontPadding + BackPadding) * size_t(Floats))),
          FRows(FFloats.get() + FrontPadding * Floats)
    {
    }
    float* Rows() const { return FRows; }

private:
    std::unique_ptr<float[]> FFloats;
    float* FRows;
};

template <class TLanes>
struct TBlur {
    using TPixel = typename TLanes::TPixel;
    static constexpr int Lanes = TLanes::Lanes;
    static constexpr int ColumnStripPixels = ColumnStripFloats / Lanes;
    static constexpr int RowStripRows = RowStripFloats / Lanes;
    static constexpr int RowRun = 64; // pixels of a row converted at a time

    TPixel* Bits;
    int Width;
    int Height;
    qsizetype Stride;
    const TRecursiveGaussian& Gaussian;

    TPixel* Row(int Y) const { return Bits + Y * Stride; }

    // Along the columns: a strip of neighbouring columns is contiguous in
    // every row, so each row of it is one buffer row, converted right when
    // the filter reaches it.
    void ColumnStrip(float* Buffer, int X0, int Count) const
    {
        Gaussian.Filter(
            Buffer, Height, Count * Lanes,
            [&](int Y, float* Out) { TLanes::LoadPixels(Row(Y) + X0, Count, Out); },
            [&](int Y, const float* In) { TLanes::StorePixels(In, Count, Row(Y) + X0); });
    }

    // Along the rows: position x of every row of the strip is buffer row x.
    // The rows are converted a run at a time and spread over the buffer, so
    // the buffer rows a run fills stay in the nearest cache while every row
    // of the strip adds to them.
    void RowStrip(float* Buffer, int Y0, int Count) const
    {
        const int width = Count * Lanes;
        auto buffer = [&](int X, int I) { return Buffer + qsizetype(X) * width + I * Lanes; };
        float run[RowRun * Lanes];
        Gaussian.Filter(
            Buffer, Width, width,
            [&](int X0, float*) {
                if (X0 % RowRun != 0)
                    return;
                const int n = std::min(RowRun, Width - X0);
                for (int i = 0; i < Count; ++i) {
                    TLanes::LoadPixels(Row(Y0 + i) + X0, n, run);
                    for (int x = 0; x < n; ++x)
                        std::copy_n(run + x * Lanes, Lanes, buffer(X0 + x, i));
                }
            },
            [&](int X0, const float*) {
                if (X0 % RowRun != 0)
                    return;
                const int n = std::min(RowRun, Width - X0);
                for (int i = 0; i < Count; ++i) {
                    for (int x = 0; x < n; ++x)
                        std::copy_n(buffer(X0 + x, i), Lanes, run + x * Lanes);
                    TLanes::StorePixels(run, n, Row(Y0 + i) + X0);
                }
            });
    }

    void Columns() const
    {
        const int strips = (Width + ColumnStripPixels - 1) / ColumnStripPixels;
        ParallelRows(strips, [&](int S0, int S1) {
            const TStripBuffer buffer(Height, ColumnStripFloats);
            for (int strip = S0; strip < S1; ++strip) {
                const int x0 = strip * ColumnStripPixels;
                ColumnStrip(buffer.Rows(), x0, std::min(ColumnStripPixels, Width - x0));
            }
        }, qsizetype(Height) * ColumnStripPixels);
    }

    void Rows() const
    {
        const int strips = (Height + RowStripRows - 1) / RowStripRows;
        ParallelRows(strips, [&](int S0, int S1) {
            const TStripBuffer buffer(Width, RowStripFloats);
            for (int strip = S0; strip < S1; ++strip) {
                const int y0 = strip * RowStripRows;
                RowStrip(buffer.Rows(), y0, std::min(RowStripRows, Height - y0));
            }
        }, qsizetype(Width) * RowStripRows);
    }
};

template <class TLanes>
void Blur(typename TLanes::TPixel* Bits, int Width, int Height, qsizetype Stride, float Radius)
{
    if (!(Radius > 0) || Width <= 0 || Height <= 0)
        return;
    const TRecursiveGaussian gaussian(Radius / 2.0);
    if (gaussian.IsIdentity())
        return;
    const TBlur<TLanes> blur{Bits, Width, Height, Stride, gaussian};
    blur.Columns();
    blur.Rows();
}

} // namespace

void ExponentialBlur(TBitmap32& Bitmap, float Radius)
{
    Blur<TColorLanes>(Bitmap.Bits(), Bitmap.Width(), Bitmap.Height(), Bitmap.Width(), Radius);
}

void ExponentialBlur(std::uint8_t* Mask, int Width, int Height, qsizetype Stride, float Radius)
{
    Blur<TMaskLanes>(Mask, Width, Height, Stride, Radius);
}

} // namespace ka

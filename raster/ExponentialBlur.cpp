#include "raster/ExponentialBlur.h"

#include "raster/ParallelRows.h"
#include "raster/PixelMath.h"
#include "raster/RecursiveGaussian.h"
#include "raster/ShortGaussian.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// The picture is filtered along its columns, then along its rows, in place.
// Each pass takes a strip of neighbouring lines at a time into a float
// buffer, one buffer row per position along the lines, so the recursion
// (which runs along the lines) works on whole buffer rows: plain loops the
// compiler vectorises, on a strip that fits in the core's cache. Working in
// place needs no picture-sized scratch; the price is one rounding to 8 bits
// between the passes, which the second pass smooths out again.
//
// Small radii take a direct convolution instead, which is cheaper there: one
// sweep down the picture converts each row once, smooths it across the rows
// and then along itself in floats, and writes it back.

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

// The direct convolution, in place. The picture is cut into bands of rows
// for the threads; a band reads Reach rows of each neighbour, which the
// neighbour may already have written, so those rows are saved first.
template <class TLanes>
struct TShortBlur {
    using TPixel = typename TLanes::TPixel;
    static constexpr int Lanes = TLanes::Lanes;
    static constexpr int BandRows = 128;
    static_assert(BandRows >= TShortGaussian::MaxReach); // a band reads its neighbours only

    TPixel* Bits;
    int Width;
    int Height;
    qsizetype Stride;
    const TShortGaussian& Gaussian;

    TPixel* Row(int Y) const { return Bits + Y * Stride; }

    void Run() const
    {
        const int reach = Gaussian.Reach();
        const int bands = (Height + BandRows - 1) / BandRows;
        // Around each boundary between bands: rows Boundary - reach up to
        // Boundary + reach, those inside the picture.
        std::vector<TPixel> saved(size_t(bands - 1) * size_t(2 * reach) * size_t(Width));
        auto savedRow = [&](int Boundary, int Y) {
            const int row = (Boundary / BandRows - 1) * 2 * reach + Y - (Boundary - reach);
            return saved.data() + size_t(row) * size_t(Width);
        };
        for (int boundary = BandRows; boundary < Height; boundary += BandRows)
            for (int y = boundary - reach; y < std::min(boundary + reach, Height); ++y)
                std::copy_n(Row(y), Width, savedRow(boundary, y));
        ParallelRows(bands, [&](int B0, int B1) {
            const int y0 = B0 * BandRows, y1 = std::min(B1 * BandRows, Height);
            Band(y0, y1, [&](int Y) -> const TPixel* {
                // Outside the picture its edge rows repeat.
                Y = std::clamp(Y, 0, Height - 1);
                return Y < y0 ? savedRow(y0, Y) : Y >= y1 ? savedRow(y1, Y) : Row(Y);
            });
        }, qsizetype(Width) * BandRows);
    }

    // Rows Y0..Y1-1, reading the rows before and after through Source. The
    // converted rows around the current one wait in a ring; row Y is
    // smoothed across the ring into a row padded with its edge pixels, then
    // along that row.
    template <class FSource>
    KA_VECTOR_CLONES void Band(int Y0, int Y1, FSource&& Source) const
    {
        const int reach = Gaussian.Reach(), taps = 2 * reach + 1;
        const int width = Width * Lanes, pad = reach * Lanes;
        const auto floats = std::make_unique_for_overwrite<float[]>(size_t(taps + 2) * size_t(width) + size_t(2 * pad));
        float* const ring = floats.get();
        float* const padded = ring + qsizetype(taps) * width;
        float* const row = padded + width + 2 * pad;
        auto ringRow = [&](int Y) { return ring + qsizetype((Y - Y0 + reach) % taps) * width; };
        std::vector<const float*> lines(static_cast<size_t>(taps));

        for (int y = Y0 - reach; y < Y0 + reach; ++y)
            TLanes::LoadPixels(Source(y), Width, ringRow(y));
        for (int y = Y0; y < Y1; ++y) {
            TLanes::LoadPixels(Source(y + reach), Width, ringRow(y + reach));
            for (int j = 0; j < taps; ++j)
                lines[size_t(j)] = ringRow(y - reach + j);
            Gaussian.Filter(lines.data(), padded + pad, width);
            for (int k = 0; k < reach; ++k) {
                std::copy_n(padded + pad, Lanes, padded + k * Lanes);
                std::copy_n(padded + pad + width - Lanes, Lanes, padded + pad + width + k * Lanes);
            }
            for (int j = 0; j < taps; ++j)
                lines[size_t(j)] = padded + j * Lanes;
            Gaussian.Filter(lines.data(), row, width);
            TLanes::StorePixels(row, Width, Row(y));
        }
    }
};

static_assert(MaxDirectBlurRadius <= 2 * TShortGaussian::MaxSigma);

template <class TLanes>
void Blur(typename TLanes::TPixel* Bits, int Width, int Height, qsizetype Stride, float Radius)
{
    if (!(Radius > 0) || Width <= 0 || Height <= 0)
        return;
    if (Radius <= MaxDirectBlurRadius) {
        const TShortGaussian gaussian(Radius / 2.0);
        TShortBlur<TLanes>{Bits, Width, Height, Stride, gaussian}.Run();
        return;
    }
    const TRecursiveGaussian gaussian(Radius / 2.0);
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

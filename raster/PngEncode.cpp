#include "raster/PngEncode.h"

#include "raster/ParallelRows.h"
#include "raster/PixelSurvey.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace ka {

namespace {

// A set of at most 256 colours with an index for each: open addressing in
// a table four times that size, so lookups stay short.
class TColourIndex {
public:
    // False when C would be the 257th colour.
    bool Add(TColor32 C)
    {
        std::size_t slot = Slot(C);
        while (FUsed[slot]) {
            if (FKeys[slot] == C)
                return true;
            slot = (slot + 1) % TableSize;
        }
        if (FColours.size() == MaxColours)
            return false;
        FUsed[slot] = true;
        FKeys[slot] = C;
        FColours.push_back(C);
        return true;
    }
    // Numbers the colours in the order of Colours().
    void Renumber(const std::vector<TColor32>& Order)
    {
        FColours = Order;
        for (std::size_t i = 0; i < Order.size(); ++i)
            FIndex[Find(Order[i])] = std::uint8_t(i);
    }
    // C must have been added.
    std::uint8_t IndexOf(TColor32 C) const { return FIndex[Find(C)]; }
    const std::vector<TColor32>& Colours() const { return FColours; }

    static constexpr std::size_t MaxColours = 256;

private:
    static constexpr std::size_t TableSize = 1024;
    static std::size_t Slot(TColor32 C) { return (C * 0x9E3779B1u) >> 22; }
    std::size_t Find(TColor32 C) const
    {
        std::size_t slot = Slot(C);
        while (FKeys[slot] != C || !FUsed[slot])
            slot = (slot + 1) % TableSize;
        return slot;
    }
    std::array<TColor32, TableSize> FKeys{};
    std::array<bool, TableSize> FUsed{};
    std::array<std::uint8_t, TableSize> FIndex{};
    std::vector<TColor32> FColours;
};

// How the pixels are stored in the file.
struct TPngLayout {
    TPngColorType Type = TPngColorType::pcRgba;
    int BitDepth = 8;
    int Channels = 4;
    // The filters' distance to the corresponding byte of the pixel before.
    int FilterDistance = 4;
    qsizetype RowBytes = 0;
    bool Adaptive = true; // else every row is stored with filter None
};

// True when the picture has at most 256 colours; they are then in Index.
bool CollectPalette(const TBitmap32& Bitmap, TColor32 AlphaMask, TColourIndex& Index)
{
    if (Bitmap.Empty())
        return false;
    const TColor32* pixel = Bitmap.Bits();
    const TColor32* end = pixel + qsizetype(Bitmap.Width()) * Bitmap.Height();
    TColor32 last = *pixel | AlphaMask;
    Index.Add(last);
    for (; pixel != end; ++pixel) {
        const TColor32 c = *pixel | AlphaMask;
        if (c == last)
            continue;
        if (!Index.Add(c))
            return false;
        last = c;
    }
    // Colours that are not opaque first, so that the transparency chunk
    // ends at the last of them.
    std::vector<TColor32> order = Index.Colours();
    std::sort(order.begin(), order.end(), [](TColor32 A, TColor32 B) {
        const bool opaqueA = (A >> 24) == 0xFF, opaqueB = (B >> 24) == 0xFF;
        return opaqueA != opaqueB ? opaqueB : A < B;
    });
    Index.Renumber(order);
    return true;
}

TPngLayout ChooseLayout(TPngColorType Type, int PaletteSize, int Width)
{
    TPngLayout layout;
    layout.Type = Type;
    switch (Type) {
    case TPngColorType::pcPalette:
        layout.BitDepth = PaletteSize <= 2 ? 1 : PaletteSize <= 4 ? 2 : PaletteSize <= 16 ? 4 : 8;
        layout.Channels = 1;
        // Filters rarely help indices, which are no measure of colour.
        layout.Adaptive = false;
        break;
    case TPngColorType::pcGrey:
        layout.Channels = 1;
        break;
    case TPngColorType::pcGreyAlpha:
        layout.Channels = 2;
        break;
    case TPngColorType::pcRgb:
        layout.Channels = 3;
        break;
    case TPngColorType::pcRgba:
        layout.Channels = 4;
        break;
    }
    layout.FilterDistance = std::max(1, layout.Channels * layout.BitDepth / 8);
    layout.RowBytes = (qsizetype(Width) * layout.Channels * layout.BitDepth + 7) / 8;
    return layout;
}

// One row of pixels as the file stores it, before filtering.
void StoreRow(const TColor32* Src, int Width, TColor32 AlphaMask, const TPngLayout& Layout,
              const TColourIndex& Palette, std::uint8_t* Dst)
{
    switch (Layout.Type) {
    case TPngColorType::pcRgba:
        for (int x = 0; x < Width; ++x) {
            const TColor32 c = Src[x];
            Dst[4 * x] = std::uint8_t(c >> 16);
            Dst[4 * x + 1] = std::uint8_t(c >> 8);
            Dst[4 * x + 2] = std::uint8_t(c);
            Dst[4 * x + 3] = std::uint8_t(c >> 24);
        }
        break;
    case TPngColorType::pcRgb:
        for (int x = 0; x < Width; ++x) {
            const TColor32 c = Src[x];
            Dst[3 * x] = std::uint8_t(c >> 16);
            Dst[3 * x + 1] = std::uint8_t(c >> 8);
            Dst[3 * x + 2] = std::uint8_t(c);
        }
        break;
    case TPngColorType::pcGreyAlpha:
        for (int x = 0; x < Width; ++x) {
            Dst[2 * x] = std::uint8_t(Src[x]);
            Dst[2 * x + 1] = std::uint8_t(Src[x] >> 24);
        }
        break;
    case TPngColorType::pcGrey:
        for (int x = 0; x < Width; ++x)
            Dst[x] = std::uint8_t(Src[x]);
        break;
    case TPngColorType::pcPalette: {
        const int depth = Layout.BitDepth, perByte = 8 / depth;
        std::memset(Dst, 0, std::size_t(Layout.RowBytes));
        TColor32 last = Src[0] | AlphaMask;
        std::uint8_t lastIndex = Palette.IndexOf(last);
        for (int x = 0; x < Width; ++x) {
            const TColor32 c = Src[x] | AlphaMask;
            if (c != last) {
                last = c;
                lastIndex = Palette.IndexOf(c);
            }
            // Leftmost pixel in the high bits.
            Dst[x / perByte] |= std::uint8_t(lastIndex << (8 - depth * (x % perByte + 1)));
        }
        break;
    }
    }
}

enum TPngFilter : std::uint8_t { pfNone, pfSub, pfUp, pfAverage, pfPaeth, pfCount };

// The filtered bytes of a row by each filter, and the sum of their values
// read as signed bytes, the usual measure of how well a row will compress.
class TRowFilters {
public:
    explicit TRowFilters(qsizetype RowBytes) : FRows(std::size_t(RowBytes) * pfCount) {}

    // Writes the filter type and the filtered row with the smallest sum.
    void WriteBest(const std::uint8_t* Cur, const std::uint8_t* Prev, qsizetype N, int D, std::uint8_t* Out)
    {
        std::uint8_t* rows[pfCount];
        for (int f = 0; f < pfCount; ++f)
            rows[f] = FRows.data() + f * N;
        std::memcpy(rows[pfNone], Cur, std::size_t(N));
        const qsizetype head = std::min<qsizetype>(D, N);
        // The first pixel has no left neighbour: a = c = 0.
        for (qsizetype i = 0; i < head; ++i) {
            rows[pfSub][i] = Cur[i];
            rows[pfUp][i] = std::uint8_t(Cur[i] - Prev[i]);
            rows[pfAverage][i] = std::uint8_t(Cur[i] - (Prev[i] >> 1));
            rows[pfPaeth][i] = std::uint8_t(Cur[i] - Prev[i]);
        }
        for (qsizetype i = head; i < N; ++i) {
            const int a = Cur[i - D], b = Prev[i], c = Prev[i - D];
            rows[pfSub][i] = std::uint8_t(Cur[i] - a);
            rows[pfUp][i] = std::uint8_t(Cur[i] - b);
            rows[pfAverage][i] = std::uint8_t(Cur[i] - ((a + b) >> 1));
            const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
            const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            rows[pfPaeth][i] = std::uint8_t(Cur[i] - predicted);
        }
        int best = pfNone;
        std::uint64_t bestSum = ~std::uint64_t(0);
        for (int f = 0; f < pfCount; ++f) {
            const std::uint8_t* row = rows[f];
            std::uint64_t sum = 0;
            for (qsizetype i = 0; i < N; ++i)
                sum += std::uint8_t(std::abs(std::int8_t(row[i])));
            if (sum < bestSum) {
                bestSum = sum;
                best = f;
            }
        }
        Out[0] = std::uint8_t(best);
        std::memcpy(Out + 1, rows[best], std::size_t(N));
    }

private:
    std::vector<std::uint8_t> FRows;
};

// The rows as the compressor takes them: a filter type byte, then the
// filtered row. Bands of rows run on several cores.
std::vector<std::uint8_t> FilteredRows(const TBitmap32& Bitmap, TColor32 AlphaMask, const TPngLayout& Layout,
                                       const TColourIndex& Palette)
{
    const qsizetype n = Layout.RowBytes, stride = n + 1;
    std::vector<std::uint8_t> out(std::size_t(stride * Bitmap.Height()));
    ParallelRows(Bitmap.Height(), [&](int Y0, int Y1) {
        std::vector<std::uint8_t> prev(std::size_t(n), 0), cur(std::size_t(n), 0);
        TRowFilters filters(n);
        if (Y0 > 0)
            StoreRow(Bitmap.ScanLine(Y0 - 1), Bitmap.Width(), AlphaMask, Layout, Palette, prev.data());
        for (int y = Y0; y < Y1; ++y) {
            std::uint8_t* dst = out.data() + y * stride;
            if (!Layout.Adaptive) {
                dst[0] = pfNone;
                StoreRow(Bitmap.ScanLine(y), Bitmap.Width(), AlphaMask, Layout, Palette, dst + 1);
                continue;
            }
            StoreRow(Bitmap.ScanLine(y), Bitmap.Width(), AlphaMask, Layout, Palette, cur.data());
            filters.WriteBest(cur.data(), prev.data(), n, Layout.FilterDistance, dst);
            std::swap(cur, prev);
        }
    }, Bitmap.Width());
    return out;
}

// libdeflate's level 6 on filtered rows: smaller than zlib's default level
// and several times faster.
constexpr int DeflateLevel = 6;

QByteArray Deflated(const std::vector<std::uint8_t>& Data)
{
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(DeflateLevel), &libdeflate_free_compressor);
    if (!compressor)
        throw std::bad_alloc();
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor.get(), Data.size())), Qt::Uninitialized);
    const std::size_t size =
        libdeflate_zlib_compress(compressor.get(), Data.data(), Data.size(), out.data(), std::size_t(out.size()));
    out.truncate(qsizetype(size)); // the bound always fits, so size is never 0
    return out;
}

void PutBigEndian(QByteArray& Out, std::uint32_t V)
{
    const char bytes[4] = {char(V >> 24), char(V >> 16), char(V >> 8), char(V)};
    Out.append(bytes, 4);
}

void PutChunk(QByteArray& Out, const char (&Type)[5], const char* Data, qsizetype Size)
{
    PutBigEndian(Out, std::uint32_t(Size));
    const qsizetype start = Out.size();
    Out.append(Type, 4);
    Out.append(Data, Size);
    PutBigEndian(Out, std::uint32_t(libdeflate_crc32(0, Out.constData() + start, std::size_t(Size + 4))));
}

void PutPalette(QByteArray& Out, const std::vector<TColor32>& Colours)
{
    QByteArray rgb, alpha;
    for (TColor32 c : Colours) {
        rgb.append(char(c >> 16)).append(char(c >> 8)).append(char(c));
        if ((c >> 24) != 0xFF)
            alpha.append(char(c >> 24)); // the transparent colours come first
    }
    PutChunk(Out, "PLTE", rgb.constData(), rgb.size());
    if (!alpha.isEmpty())
        PutChunk(Out, "tRNS", alpha.constData(), alpha.size());
}

} // namespace

QByteArray EncodePng(const TBitmap32& Bitmap, bool WithAlpha)
{
    const TColor32 alphaMask = WithAlpha ? 0 : 0xFF000000;
    const auto [opaque, grey] = SurveyPixels(Bitmap, !WithAlpha);
    auto palette = std::make_unique<TColourIndex>();
    const bool fewColours = CollectPalette(Bitmap, alphaMask, *palette);
    const int colourCount = int(palette->Colours().size());
    TPngColorType type = opaque ? (grey ? TPngColorType::pcGrey : TPngColorType::pcRgb)
                                : (grey ? TPngColorType::pcGreyAlpha : TPngColorType::pcRgba);
    // Grey bytes are as small as indices and need no palette; above 16
    // colours indices can't be packed tighter either.
    if (fewColours && !(type == TPngColorType::pcGrey && colourCount > 16))
        type = TPngColorType::pcPalette;
    const TPngLayout layout = ChooseLayout(type, colourCount, Bitmap.Width());

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    PutBigEndian(header, std::uint32_t(Bitmap.Width()));
    PutBigEndian(header, std::uint32_t(Bitmap.Height()));
    header.append(char(layout.BitDepth)).append(char(layout.Type));
    header.append(3, '\0'); // deflate, adaptive filtering, no interlace
    PutChunk(out, "IHDR", header.constData(), header.size());
    if (type == TPngColorType::pcPalette)
        PutPalette(out, palette->Colours());
    const QByteArray data = Deflated(FilteredRows(Bitmap, alphaMask, layout, *palette));
    // Chunks of a few megabytes keep every length far below the format's limit.
    constexpr qsizetype MaxChunk = 8 << 20;
    for (qsizetype at = 0; at < data.size(); at += MaxChunk)
        PutChunk(out, "IDAT", data.constData() + at, std::min(MaxChunk, data.size() - at));
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

} // namespace ka

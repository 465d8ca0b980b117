// GIF writing: Qt reads GIF but cannot write it, so giflib writes the
// palette picture that libimagequant makes.

#include "raster/KaImageFilesPrivate.h"

#include "common/KaErrors.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int MaxGifSide = 65535; // the format stores sides in 16 bits

// Lets the unique_ptr close the handle when an error is thrown; close errors are not reported
// there.
struct TGifCloser {
    void operator()(GifFileType* Gif) const { EGifCloseFile(Gif, nullptr); }
};

struct TGifMapDeleter {
    void operator()(ColorMapObject* Map) const { GifFreeMapObject(Map); }
};

// Falls back to "unknown error" when giflib has no text for the code.
[[noreturn]] void ThrowGifError(int Code)
{
    const char* text = GifErrorString(Code);
    throw EInOutError(std::string("the GIF encoder failed: ") + (text ? text : "unknown error"));
}

// giflib's output callback: EGifOpen received the QByteArray as user data; returning Length tells
// giflib all bytes were taken.
int AppendToByteArray(GifFileType* Gif, const GifByteType* Data, int Length)
{
    static_cast<QByteArray*>(Gif->UserData)->append(reinterpret_cast<const char*>(Data), Length);
    return Length;
}

// Gives the pixels with alpha below AlphaLimit the transparent index;
// returns that index, or -1 when no pixel was marked.
int MarkTransparentPixels(const TBitmap32& Bitmap, int AlphaLimit, ka::TPalettedImage& Paletted)
{
    std::array<qint64, 256> uses{};
    for (const std::uint8_t index : Paletted.Indices)
        ++uses[index];
    // Chosen from the index counts before any pixel is re-marked.
    const int transparent = ka::ChooseTransparentIndex(uses);
    bool marked = false;
    for (int y = 0; y < Bitmap.Height(); ++y) {
        const TColor32* src = Bitmap.ScanLine(y);
        std::uint8_t* indices = Paletted.Indices.data() + size_t(y) * size_t(Bitmap.Width());
        for (int x = 0; x < Bitmap.Width(); ++x) {
            // Compared as int: with AlphaLimit 32, alpha 31 becomes transparent and alpha 32 keeps
            // its colour.
            if (int(ka::AlphaOf(src[x])) < AlphaLimit) {
                indices[x] = std::uint8_t(transparent);
                marked = true;
            }
        }
    }
    return marked ? transparent : -1;
}

// giflib takes colour tables of 2, 4, ..., 256 entries.
std::unique_ptr<ColorMapObject, TGifMapDeleter> MakeColorMap(const QList<TColor32>& Palette)
{
    // Rounded up to a power of two of at least 2: 5 entries give 8, 1 gives 2; the extra slots are
    // black.
    int size = 2;
    while (size < Palette.size())
        size *= 2;
    std::vector<GifColorType> colors(size_t(size), GifColorType{0, 0, 0});
    for (int i = 0; i < Palette.size(); ++i)
        colors[size_t(i)] = {ka::RedOf(Palette[i]), ka::GreenOf(Palette[i]), ka::BlueOf(Palette[i])};
    // A null map on failure is caught by the caller.
    return std::unique_ptr<ColorMapObject, TGifMapDeleter>(GifMakeMapObject(size, colors.data()));
}

QByteArray WriteGif(int Width, int Height, ka::TPalettedImage& Paletted, int TransparentIndex)
{
    QByteArray bytes;
    int error = 0;
    // Bytes reach the QByteArray only through AppendToByteArray; on failure error holds giflib's
    // code.
    std::unique_ptr<GifFileType, TGifCloser> gif(EGifOpen(&bytes, AppendToByteArray, &error));
    if (!gif)
        ThrowGifError(error);
    const auto map = MakeColorMap(Paletted.Palette);
    if (!map)
        ThrowGifError(E_GIF_ERR_NOT_ENOUGH_MEM);
    const bool withExtension = TransparentIndex >= 0;
    // GIF89a is needed only for the extension; without one the file is written as GIF87a.
    EGifSetGifVersion(gif.get(), withExtension);
    constexpr int colorResolution = 8;
    // Background colour index 0, 8-bit colour resolution, and the map as the global colour table.
    if (EGifPutScreenDesc(gif.get(), Width, Height, colorResolution, 0, map.get()) != GIF_OK)
        ThrowGifError(gif->Error);
    if (withExtension) {
        // Only the transparent index is set; the block must precede the image descriptor it
        // applies to.
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = TransparentIndex;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK)
            ThrowGifError(gif->Error);
    }
    // A single frame covering the whole screen, not interlaced, using the global colour table.
    if (EGifPutImageDesc(gif.get(), 0, 0, Width, Height, false, nullptr) != GIF_OK)
        ThrowGifError(gif->Error);
    for (int y = 0; y < Height; ++y) {
        // Rows go top-down, Width index bytes each.
        if (EGifPutLine(gif.get(), Paletted.Indices.data() + size_t(y) * size_t(Width), Width) != GIF_OK)
            ThrowGifError(gif->Error);
    }
    // release() hands the handle to EGifCloseFile so the deleter does not close it a second time.
    if (EGifCloseFile(gif.release(), &error) != GIF_OK)
        ThrowGifError(error);
    return bytes;
}

} // namespace

namespace ka {

int ChooseTransparentIndex(const std::array<qint64, 256>& Uses)
{
    const auto unused = std::find(Uses.begin(), Uses.end(), 0);
    // An index no pixel uses is preferred; when all 256 are used, the least used one, and the
    // lowest index on ties.
    const auto chosen = unused != Uses.end() ? unused : std::min_element(Uses.begin(), Uses.end());
    return int(chosen - Uses.begin());
}

QByteArray MakeGif(const TBitmap32& Bitmap, int AlphaLimit, TColor32 TransparentColor)
{
    if (Bitmap.Empty())
        return {};
    if (Bitmap.Width() > MaxGifSide || Bitmap.Height() > MaxGifSide)
        throw EInOutError("a GIF is at most 65535 pixels wide and high");
    TPalettedImage paletted = QuantizeOpaque(Bitmap, 256);
    const int transparent = MarkTransparentPixels(Bitmap, AlphaLimit, paletted);
    if (transparent >= 0) {
        // The chosen index can lie past a short palette: with 12 entries all in use, index 12 is
        // chosen and the palette grows to 13.
        if (paletted.Palette.size() <= transparent)
            paletted.Palette.resize(transparent + 1);
        paletted.Palette[transparent] = TransparentColor;
    }
    // -1 means no transparent index and no extension block.
    return WriteGif(Bitmap.Width(), Bitmap.Height(), paletted, transparent);
}

} // namespace ka

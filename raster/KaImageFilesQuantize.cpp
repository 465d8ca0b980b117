// Palette reduction for GIF and paletted BMP, by libimagequant.

#include "raster/KaImageFilesPrivate.h"

#include "common/KaErrors.h"

#include <libimagequant.h>

#include <memory>

namespace {

struct TLiqDeleter {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};
template <typename T>
using TLiqPtr = std::unique_ptr<T, TLiqDeleter>;

[[noreturn]] void ThrowQuantizeError()
{
    throw EInOutError("the colour quantiser failed");
}

// libimagequant reads R, G, B, A bytes; alpha is made opaque so that no
// palette entry is spent on transparency (GIF marks it separately).
std::vector<std::uint32_t> OpaqueRgbaBytes(const TBitmap32& Bitmap)
{
    std::vector<std::uint32_t> rgba(size_t(Bitmap.Width()) * size_t(Bitmap.Height()));
    for (int y = 0; y < Bitmap.Height(); ++y) {
        const TColor32* src = Bitmap.ScanLine(y);
        std::uint32_t* dst = rgba.data() + size_t(y) * size_t(Bitmap.Width());
        for (int x = 0; x < Bitmap.Width(); ++x) {
            const TColor32 c = src[x];
            // Little-endian words whose bytes read R, G, B, 255.
            dst[x] = ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16) | 0xFF000000;
        }
    }
    return rgba;
}

} // namespace

namespace ka {

TPalettedImage QuantizeOpaque(const TBitmap32& Bitmap, int MaxColors)
{
    const std::vector<std::uint32_t> rgba = OpaqueRgbaBytes(Bitmap);
    const TLiqPtr<liq_attr> attr(liq_attr_create());
    if (!attr || liq_set_max_colors(attr.get(), MaxColors) != LIQ_OK)
        ThrowQuantizeError();
    const TLiqPtr<liq_image> image(
        liq_image_create_rgba(attr.get(), rgba.data(), Bitmap.Width(), Bitmap.Height(), 0));
    liq_result* quantized = nullptr;
    if (!image || liq_image_quantize(image.get(), attr.get(), &quantized) != LIQ_OK)
        ThrowQuantizeError();
    const TLiqPtr<liq_result> result(quantized);
    constexpr float floydSteinberg = 1.0f;
    liq_set_dithering_level(result.get(), floydSteinberg);

    TPalettedImage paletted;
    paletted.Indices.resize(rgba.size());
    if (liq_write_remapped_image(result.get(), image.get(), paletted.Indices.data(), paletted.Indices.size()) !=
        LIQ_OK)
        ThrowQuantizeError();
    // The palette is final only after remapping.
    const liq_palette* palette = liq_get_palette(result.get());
    for (unsigned i = 0; i < palette->count; ++i)
        paletted.Palette.append(Color32(palette->entries[i].r, palette->entries[i].g, palette->entries[i].b));
    return paletted;
}

} // namespace ka

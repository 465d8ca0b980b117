#pragma once
// The photo-sized picture the raster benchmarks work on. QUILLET_BENCH_PICTURE
// names a picture file to use instead of the made-up one (the scripts that
// compare with other tools pass the picture those tools read).

#include "raster/Bitmap32.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <random>

namespace bench {

// Smooth colour ramps with noise and some transparency, like a photo with
// a cut-out, so no branch sees only one kind of pixel.
inline TBitmap32 MakePhoto(int Width, int Height)
{
    TBitmap32 b(Width, Height);
    std::minstd_rand random(7);
    for (int y = 0; y < Height; ++y) {
        TColor32* row = b.ScanLine(y);
        for (int x = 0; x < Width; ++x) {
            const auto noise = std::uint8_t(random() & 0x1F);
            const std::uint8_t alpha = (x / 64 + y / 64) % 7 == 0 ? 0 : 255;
            row[x] = ka::Color32(std::uint8_t(x * 255 / Width + noise / 2), std::uint8_t(y * 255 / Height),
                                 std::uint8_t(128 + noise), alpha);
        }
    }
    return b;
}

// 12 megapixels: the file's picture or a made-up one.
inline TBitmap32 BenchPicture()
{
    const QString file = qEnvironmentVariable("QUILLET_BENCH_PICTURE");
    return file.isEmpty() ? MakePhoto(4000, 3000) : TBitmap32::FromImage(QImage(file));
}

} // namespace bench

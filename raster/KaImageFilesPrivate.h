#pragma once
// Pieces shared by the KaImageFiles*.cpp files; not for other folders.

#include "raster/KaImageFiles.h"

#include <QtCore/QList>

#include <array>
#include <cstdint>
#include <vector>

namespace ka {

inline bool ExceedsPixelLimit(QSize Size)
{
    return qint64(Size.width()) * Size.height() > MaxImagePixels;
}

// Qt's font database exists only in a QGuiApplication; without one, drawing
// text aborts the program, so pictures that need text are refused instead.
bool FontsAvailable();

// ReadImageFile, decoded at the size of the picture fitted into Box when Box
// is valid (thumbnails): JPEGs then decode at a reduced scale.
TLoadedImage ReadImageFileFitted(const QString& FileName, QSize Box);

// The Qt reader of each raster format the program opens ("png" ...);
// nullptr for the rest, which are never handed to Qt's plugins.
const char* QtReaderFormat(TImageFormat Format);

// libpng allocates the declared length of every chunk before the pixels
// while it reads the header. True when every chunk before the first IDAT of
// the PNG on Device lies inside it and within the bounds real pictures
// need; Device is left at any position.
bool PngChunksFit(QIODevice& Device);

// EMF files start with an EMR_HEADER record carrying the " EMF" signature.
bool IsEnhancedMetafile(const QByteArray& Head);
// An EMF rendered through its SVG form, at the size fitted into Box when Box
// is valid; Size and Status as for ReadImageFile.
TLoadedImage ReadEnhancedMetafile(QIODevice& File, QSize Box);

// A picture reduced to at most MaxColors colours (alpha ignored) with
// Floyd-Steinberg dithering: one palette index per pixel, row by row.
struct TPalettedImage {
    QList<TColor32> Palette;
    std::vector<std::uint8_t> Indices;
};
// Throws EInOutError when the quantiser fails (out of memory).
TPalettedImage QuantizeOpaque(const TBitmap32& Bitmap, int MaxColors);

// The GIF's transparent index from the use count of each palette index:
// the first unused index, else the least used one (the lowest among equals).
int ChooseTransparentIndex(const std::array<qint64, 256>& Uses);

// A BMP file of the bitmap with 1, 4, 8, 16, 24 or 32 bits per pixel.
QByteArray EncodeBmp(const TBitmap32& Bitmap, int BitsPerPixel);

} // namespace ka

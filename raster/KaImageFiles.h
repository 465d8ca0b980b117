#pragma once
// Picture files: the format of a file name, decoding pictures of the formats
// the program opens (BMP, PNG, JPEG, GIF, TIFF and EMF) into a TBitmap32,
// fitting pictures into thumbnail boxes, and writing BMP, PNG, JPEG and GIF.
//
// A picture file is outside input. Its format is taken from its content and
// only those formats are decoded, whatever other image plugins are
// installed. Its size is read from its header before anything is decoded,
// and pictures above MaxImagePixels are refused. Only regular files are
// read. Damaged files give an empty bitmap, never an exception. Writing goes to a
// temporary file that replaces the target only when complete, and failures
// throw EInOutError.

#include "raster/Bitmap32.h"
#include "common/KaFileWrite.h"

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

class QIODevice;

// Ordinals are stored in files: append, never reorder.
enum class TImageFormat { ifBmp, ifPng, ifJpg, ifGif, ifUnknown, ifWmf, ifEmf, ifTiff, ifIco };

// Why a picture file gave pixels or not; the editor tells the user which.
enum class TImageLoadStatus {
    lsOk,
    lsUnreadable,  // damaged, truncated or of no format the program opens
    lsTooLarge,    // more than MaxImagePixels: refused before decoding
    lsMissing,     // no such file, or it cannot be opened
    lsNotRegular,  // a folder, FIFO or device: never read
};

struct TLoadedImage {
    TBitmap32 Bitmap;
    // The decoded picture carries alpha (an alpha channel, or transparent
    // palette entries).
    bool HasAlpha = false;
    // The file's own bits per pixel (1, 4, 8, 16, 24 or 32); -1 when unknown.
    int BitsPerPixel = -1;
    TImageLoadStatus Status = TImageLoadStatus::lsUnreadable;
    // The size the file declares; also set when it was refused as too large.
    QSize Size;
    // The format found in the content (not the name); ifUnknown when the
    // content is of no format the program opens.
    TImageFormat Format = TImageFormat::ifUnknown;
};

namespace ka {

// The largest picture the program opens, in pixels (width x height).
constexpr qint64 MaxImagePixels = 30'000'000;

// By the extension in any case: .bmp, .png, .jpg/.jpe/.jpeg, .gif, .emf,
// .tif/.tiff; anything else (.wmf and .ico included) is ifUnknown.
TImageFormat ImageFormatOf(const QString& FileName);
// The extensions (without dot, lower case) of the formats the program
// opens: the one list every file dialog, drop and hand-over goes by.
const QStringList& ReadableExtensions();
// Without the dot; empty for ifUnknown.
QString FormatExtension(TImageFormat Format);
// The name people know the format by ("JPEG", "TIFF"); empty for ifUnknown.
QString FormatName(TImageFormat Format);

// The format of a picture by its first bytes (64 are enough): ifBmp,
// ifPng, ifJpg, ifGif, ifTiff, ifEmf, or ifUnknown for anything else.
TImageFormat ImageFormatOfContent(const QByteArray& Head);

// Decodes a picture file of a format the program opens.
TLoadedImage ReadImageFile(const QString& FileName);
// Only what the file's header says: Format, Size and Status, no pixels
// (Status lsOk when the header gives a size within the limit). Metafiles
// have no such header: they are converted, but not drawn at their size.
TLoadedImage ReadImageHeader(const QString& FileName);
// The same for a picture file held in memory (package and document blocks).
TLoadedImage ReadImageData(const QByteArray& Bytes);
// ReadImageFile for callers that only need the pixels: an empty bitmap when
// the file cannot be read or is too large.
TBitmap32 LoadImage32(const QString& FileName, bool& HasAlpha, int& BitsPerPixel);
// The same for a picture Qt has already decoded (pictures held in memory).
TBitmap32 Image32FromDecoded(QImage Image, bool& HasAlpha, int& BitsPerPixel);
// The picture as a QImage::Format_ARGB32 (alpha always defined); a null
// image when the file cannot be read or is too large.
QImage LoadBitmapWithAlpha(const QString& FileName);

// The size of a Src picture fitted into the box, keeping its aspect; never
// enlarged, never below 1 x 1.
QSize FitSize(int SrcWidth, int SrcHeight, int BoxWidth, int BoxHeight);
// Dst := Src resized (draft resampler) to FitSize, or an exact copy when it
// already fits. Always true.
bool FitBitmap(const TBitmap32& Src, TBitmap32& Dst, int BoxWidth, int BoxHeight);
// A picture file as a thumbnail fitted into the box; Width, Height receive
// the picture's own size (0 x 0 when unknown). Exact decodes the whole
// picture and resamples it; otherwise the decoder works at the reduced size
// (JPEG decodes at 1/2, 1/4 or 1/8 scale), which is much faster. False when
// the file gives no picture: Dst is then an opaque white box, with the
// file's name on it when the file does not exist.
bool LoadThumbnail(const QString& FileName, TBitmap32& Dst, int BoxWidth, int BoxHeight, bool Exact, int& Width,
                   int& Height);

// The formats SaveBitmap32 writes: BMP, PNG, JPEG and GIF.
bool IsWritableFormat(TImageFormat Format);
// Writes the bitmap as Format with Option:
//   ifBmp  bits per pixel 1, 4, 8, 16 (5-5-5) or 24; any other value 32 (with alpha)
//   ifPng  -1 with alpha, any other value without; either way stored in the
//          smallest PNG form that reads back as the same pixels (palette,
//          grey, RGB; alpha only when some pixel is not opaque)
//   ifJpg  quality Option x 10 (Option 1 to 10), alpha dropped
//   ifGif  MakeGif(Bitmap, 32, white)
// Other formats write nothing. Throws EInOutError when the file cannot be
// written (EFileWriteError when the encoding could be written nowhere); an
// earlier file of that name is then left as it was.
void SaveBitmap32(const TBitmap32& Bitmap, const QString& FileName, TImageFormat Format, int Option,
                  TWriteTarget Kind);
// The file SaveBitmap32 writes, in memory; empty for formats it does not
// write. FileName only names the file in errors.
QByteArray EncodeBitmap32(const TBitmap32& Bitmap, TImageFormat Format, int Option, const QString& FileName);
// A GIF file of the bitmap: 256 colours with Floyd-Steinberg dithering;
// pixels with alpha below AlphaLimit become transparent, and only then is
// there a transparent palette entry (coloured TransparentColor). Throws
// EInOutError when the bitmap cannot be made a GIF (too large, no memory).
QByteArray MakeGif(const TBitmap32& Bitmap, int AlphaLimit, TColor32 TransparentColor);
// JPEG of the bitmap (alpha dropped) at Quality 0 to 100 into Stream, as
// EncodeJpegBytes (raster/JpegEncode.h) makes it; false when encoding fails.
bool EncodeJpeg(const TBitmap32& Bitmap, int Quality, QIODevice& Stream);

} // namespace ka

// Formats by name, fitting and thumbnails.

#include "raster/KaImageFilesPrivate.h"

#include "common/KaMath.h"
#include "raster/Resample.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Fills the whole box when a file gave no pixels.
constexpr TColor32 OpaqueWhite = 0xFFFFFFFF;
constexpr TColor32 TransparentWhite = 0x00FFFFFF;
constexpr TColor32 MissingNameGrey = 0xFF7F7F7F;

// A missing file's thumbnail says which file it was.
void DrawMissingFileName(TBitmap32& Dst, const QString& FileName)
{
    if (!ka::FontsAvailable())
        return;
    // Text starts 22 pixels down; the max keeps the text rectangle at least 1 pixel high in boxes
    // of 22 rows or fewer.
    constexpr int top = 22;
    QImage view = Dst.View();
    QPainter painter(&view);
    QFont font = painter.font();
    font.setPointSize(8);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(MissingNameGrey));
    painter.drawText(QRect(0, top, Dst.Width(), std::max(Dst.Height() - top, 1)), Qt::AlignHCenter | Qt::AlignTop,
                     QFileInfo(FileName).fileName());
}

// Under transparent pixels a thumbnail is white, as if drawn onto white of
// alpha 0, so that viewers ignoring alpha show white there.
void WhitenTransparentPixels(TBitmap32& Bitmap)
{
    for (int y = 0; y < Bitmap.Height(); ++y) {
        TColor32* row = Bitmap.ScanLine(y);
        // A value of at most 0x00FFFFFF has a zero top byte, which is alpha 0, so every fully
        // transparent pixel becomes 0x00FFFFFF whatever its colour; other pixels are unchanged.
        for (int x = 0; x < Bitmap.Width(); ++x)
            row[x] = row[x] <= 0x00FFFFFF ? TransparentWhite : row[x];
    }
}

} // namespace

namespace ka {

TImageFormat ImageFormatOf(const QString& FileName)
{
    // Only the text after the last dot counts, in any case: "photo.JPEG" gives ifJpg, "a.tar.gif"
    // gives ifGif.
    const QString ext = QFileInfo(FileName).suffix().toLower();
    if (ext == u"bmp")
        return TImageFormat::ifBmp;
    if (ext == u"png")
        return TImageFormat::ifPng;
    if (ext == u"jpg" || ext == u"jpe" || ext == u"jpeg")
        return TImageFormat::ifJpg;
    if (ext == u"gif")
        return TImageFormat::ifGif;
    if (ext == u"emf")
        return TImageFormat::ifEmf;
    if (ext == u"tif" || ext == u"tiff")
        return TImageFormat::ifTiff;
    return TImageFormat::ifUnknown;
}

const QStringList& ReadableExtensions()
{
    // Built once, on the first call.
    static const QStringList Extensions{u"bmp"_s, u"jpg"_s, u"jpe"_s, u"jpeg"_s, u"png"_s,
                                        u"gif"_s, u"tif"_s, u"tiff"_s, u"emf"_s};
    return Extensions;
}

QString FormatExtension(TImageFormat Format)
{
    switch (Format) {
    case TImageFormat::ifBmp:
        return u"bmp"_s;
    case TImageFormat::ifPng:
        return u"png"_s;
    case TImageFormat::ifJpg:
        return u"jpg"_s;
    case TImageFormat::ifGif:
        return u"gif"_s;
    case TImageFormat::ifUnknown:
        return {};
    case TImageFormat::ifWmf:
        return u"wmf"_s;
    case TImageFormat::ifEmf:
        return u"emf"_s;
    case TImageFormat::ifTiff:
        return u"tiff"_s;
    case TImageFormat::ifIco:
        return u"ico"_s;
    }
    // Reached only by values outside the enumerators, such as a cast integer.
    return {};
}

QString FormatName(TImageFormat Format)
{
    // The extensions name the formats, except where people say more.
    if (Format == TImageFormat::ifJpg)
        return u"JPEG"_s;
    // ifUnknown gives an empty name, since FormatExtension is empty for it.
    return Format == TImageFormat::ifTiff ? u"TIFF"_s : FormatExtension(Format).toUpper();
}

QSize FitSize(int SrcWidth, int SrcHeight, int BoxWidth, int BoxHeight)
{
    // Sides below 1 count as 1; 64-bit values keep the cross products below from overflowing.
    const qint64 srcW = std::max(SrcWidth, 1), srcH = std::max(SrcHeight, 1);
    const qint64 boxW = std::max(BoxWidth, 1), boxH = std::max(BoxHeight, 1);
    if (srcW <= boxW && srcH <= boxH)
        return QSize(int(srcW), int(srcH));
    // boxW / boxH >= srcW / srcH, compared without division
    if (boxW * srcH >= srcW * boxH)
        return QSize(std::max(RoundToInt(double(srcW) * double(boxH) / double(srcH)), 1), int(boxH));
    return QSize(int(boxW), std::max(RoundToInt(double(srcH) * double(boxW) / double(srcW)), 1));
}

bool FitBitmap(const TBitmap32& Src, TBitmap32& Dst, int BoxWidth, int BoxHeight)
{
    const QSize size = FitSize(Src.Width(), Src.Height(), BoxWidth, BoxHeight);
    // An empty source, or one already at its fitted size, is copied without resampling.
    if (Src.Empty() || size == QSize(Src.Width(), Src.Height()))
        Dst = Src;
    else
        StretchBitmap(Src, Dst, size.width(), size.height(), TResampler::Draft);
    return true;
}

bool LoadThumbnail(const QString& FileName, TBitmap32& Dst, int BoxWidth, int BoxHeight, bool Exact, int& Width,
                   int& Height)
{
    // The fast path gets the box, raised to at least 1 x 1, so its decoder can work at a reduced
    // size.
    const TLoadedImage loaded =
        Exact ? ReadImageFile(FileName) : ReadImageFileFitted(FileName, QSize(BoxWidth, BoxHeight).expandedTo({1, 1}));
    // The declared size is kept even when no pixels came; an invalid size (-1) reads as 0.
    Width = std::max(loaded.Size.width(), 0);
    Height = std::max(loaded.Size.height(), 0);
    if (loaded.Bitmap.Empty()) {
        Dst.SetSize(BoxWidth, BoxHeight, OpaqueWhite);
        // Only the exact path names a missing file; a file that exists but fails to decode leaves
        // a blank box.
        if (Exact && !QFileInfo::exists(FileName))
            DrawMissingFileName(Dst, FileName);
        return false;
    }
    // The fast path's decoder may already have produced the fitted size.
    FitBitmap(loaded.Bitmap, Dst, BoxWidth, BoxHeight);
    // Whitening is done only on the fast path.
    if (!Exact)
        WhitenTransparentPixels(Dst);
    return true;
}

} // namespace ka

// EMF pictures: Qt has no metafile reader, so libemf2svg turns the records
// into SVG and QtSvg renders that.

#include "raster/KaImageFilesPrivate.h"

#include <emf2svg.h>

#include <QtCore/QIODevice>
#include <QtCore/QMutex>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cstdlib>
#include <memory>

namespace {

// Real EMFs are far smaller; the bound keeps a hostile file from being read
// whole into memory.
constexpr qint64 MaxMetafileBytes = 64 << 20;

// The converter reads a record's type and size before it checks that the
// record fits, so the buffer gets zero bytes past the end it is told of.
constexpr int ConverterReadAhead = 16;

quint32 LittleEndian32(const QByteArray& Bytes, int Offset)
{
    const auto* p = reinterpret_cast<const uchar*>(Bytes.constData()) + Offset;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

QByteArray ConvertToSvg(QByteArray Emf)
{
    const size_t length = size_t(Emf.size());
    Emf.append(QByteArray(ConverterReadAhead, '\0'));
    generatorOptions options{};
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* svg = nullptr;
    size_t svgLength = 0;
    int converted = 0;
    {
        // The converter keeps state in globals of its own.
        static QMutex converterLock;
        const QMutexLocker lock(&converterLock);
        converted = emf2svg(Emf.data(), length, &svg, &svgLength, &options);
    }
    const std::unique_ptr<char, decltype(&std::free)> owner(svg, &std::free);
    if (!converted || !svg)
        return {};
    return QByteArray(svg, qsizetype(svgLength));
}

} // namespace

namespace ka {

bool IsEnhancedMetafile(const QByteArray& Head)
{
    constexpr quint32 emrHeader = 1;
    constexpr quint32 signature = 0x464D4520; // " EMF"
    return Head.size() >= 44 && LittleEndian32(Head, 0) == emrHeader && LittleEndian32(Head, 40) == signature;
}

TLoadedImage ReadEnhancedMetafile(QIODevice& File, QSize Box)
{
    TLoadedImage result;
    if (File.size() > MaxMetafileBytes)
        return result;
    const QByteArray svg = ConvertToSvg(File.readAll());
    if (svg.isEmpty() || (svg.contains("<text") && !FontsAvailable()))
        return result;
    QSvgRenderer renderer(svg);
    result.Size = renderer.defaultSize();
    if (!renderer.isValid() || result.Size.isEmpty())
        return result;
    if (ExceedsPixelLimit(result.Size)) {
        result.Status = TImageLoadStatus::lsTooLarge;
        return result;
    }
    const QSize target =
        Box.isValid() ? FitSize(result.Size.width(), result.Size.height(), Box.width(), Box.height()) : result.Size;
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return result;
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    result.Bitmap = Image32FromDecoded(std::move(image), result.HasAlpha, result.BitsPerPixel);
    result.Status = TImageLoadStatus::lsOk;
    return result;
}

} // namespace ka

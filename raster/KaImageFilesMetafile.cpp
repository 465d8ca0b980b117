// EMF pictures: Qt has no metafile reader, so libemf2svg turns the records
// into SVG and QtSvg renders that.

#include "raster/KaImageFilesPrivate.h"

#include <emf2svg.h>

#include <QtCore/QIODevice>
#include <QtCore/QMutex>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <array>
#include <cstdlib>
#include <memory>

namespace {

// Real EMFs are far smaller; the bound keeps a hostile file from being read
// whole into memory.
constexpr qint64 MaxMetafileBytes = 64 << 20;

// The converter reads a record's type and size before it checks that the
// record fits, so the buffer gets zero bytes past the end it is told of.
constexpr int ConverterReadAhead = 16;

quint32 LittleEndian32(const QByteArray& Bytes, qint64 Offset)
{
    const auto* p = reinterpret_cast<const uchar*>(Bytes.constData()) + Offset;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

// Records that carry bitmaps: their fixed size, and where in the record the
// (offset, size) pairs of their bitmap headers and bits sit. The converter
// trusts these fields, so a record shorter than its fixed part, or a bitmap
// reaching past its record, would have it read memory it never wrote.
struct TBitmapRecord {
    quint32 Type;
    quint32 FixedSize;
    // Where offBmi sits (cbBmi, offBits, cbBits follow); 0 for none.
    std::array<quint32, 2> BitmapFields;
};

const TBitmapRecord BitmapRecords[] = {
    {76, 100, {84}},       // EMR_BITBLT
    {77, 108, {84}},       // EMR_STRETCHBLT
    {78, 128, {84, 112}},  // EMR_MASKBLT: source and mask
    {79, 140, {96, 124}},  // EMR_PLGBLT: source and mask
    {80, 76, {48}},        // EMR_SETDIBITSTODEVICE
    {81, 80, {48}},        // EMR_STRETCHDIBITS
    {93, 32, {16}},        // EMR_CREATEMONOBRUSH
    {94, 32, {16}},        // EMR_CREATEDIBPATTERNBRUSHPT
    {114, 108, {84}},      // EMR_ALPHABLEND
    {116, 108, {84}},      // EMR_TRANSPARENTBLT
};

constexpr quint32 EmrEof = 14;
constexpr quint32 RecordHeaderSize = 8;
constexpr quint32 BitmapInfoHeaderSize = 40;

// A bitmap of a record: its header and bits lie inside the record, and
// uncompressed bits cover every row the header declares.
bool BitmapFits(const QByteArray& Emf, qint64 Record, quint32 RecordSize, quint32 Field)
{
    const quint32 offBmi = LittleEndian32(Emf, Record + Field), cbBmi = LittleEndian32(Emf, Record + Field + 4);
    const quint32 offBits = LittleEndian32(Emf, Record + Field + 8), cbBits = LittleEndian32(Emf, Record + Field + 12);
    const auto inside = [RecordSize](quint32 Offset, quint32 Size) {
        return Offset <= RecordSize && Size <= RecordSize - Offset;
    };
    if (cbBmi == 0)
        return cbBits == 0 || inside(offBits, cbBits); // no bitmap: the record draws with a colour or pattern
    if (cbBmi < BitmapInfoHeaderSize || !inside(offBmi, cbBmi) || !inside(offBits, cbBits))
        return false;
    const qint64 header = Record + offBmi;
    const qint64 width = qint32(LittleEndian32(Emf, header + 4)), height = qint32(LittleEndian32(Emf, header + 8));
    const qint64 bitCount = LittleEndian32(Emf, header + 12) >> 16;
    const quint32 compression = LittleEndian32(Emf, header + 16);
    constexpr quint32 biRgb = 0, biBitfields = 3;
    if (compression != biRgb && compression != biBitfields)
        return true; // compressed bits are bounded by cbBits alone
    if (width < 0 || width > ka::MaxImagePixels || std::abs(height) > ka::MaxImagePixels)
        return false;
    const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
    return rowBytes * std::abs(height) <= cbBits;
}

// Every record lies inside the file, and every bitmap record is whole.
bool RecordsFit(const QByteArray& Emf)
{
    const qint64 length = Emf.size();
    for (qint64 pos = 0; pos + RecordHeaderSize <= length;) {
        const quint32 type = LittleEndian32(Emf, pos), size = LittleEndian32(Emf, pos + 4);
        if (size < RecordHeaderSize || size % 4 != 0 || size > length - pos)
            return false;
        for (const TBitmapRecord& r : BitmapRecords) {
            if (r.Type != type)
                continue;
            if (size < r.FixedSize)
                return false;
            for (const quint32 field : r.BitmapFields)
                if (field != 0 && !BitmapFits(Emf, pos, size, field))
                    return false;
        }
        if (type == EmrEof)
            return true;
        pos += size;
    }
    return false;
}

// The converter writes no filters; a filtered SVG would only cost rendering
// time (text in a filter takes seconds per kilobyte).
bool IsConverterSvg(const QByteArray& Svg)
{
    return !Svg.contains("<filter") && !Svg.contains(":filter");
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
    const QByteArray emf = File.readAll();
    if (!RecordsFit(emf))
        return result;
    const QByteArray svg = ConvertToSvg(emf);
    if (svg.isEmpty() || !IsConverterSvg(svg) || (svg.contains("<text") && !FontsAvailable()))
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

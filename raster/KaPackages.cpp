#include "raster/KaPackages.h"

#include "common/KaOutsideFile.h"
#include "raster/KaBmp32.h"
#include "raster/KaImageFiles.h"
#include "storage/KaZlib.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

enum class TCoding {
    ZlibJpeg,     // zlib stream of a JPEG file
    ZlibBmp,      // zlib stream of a BMP file, colours only
    ZlibBmpAlpha, // zlib stream of a 32-bit BMP file read with its alpha
    Stored,       // a picture file as it is
    ZlibStored,   // zlib stream of a picture file
    ZlibNested,   // zlib stream of a nested package
};
enum class TSlot { Data, Data2, Data3 };
enum class TRowFilter {
    Named,           // cell 14 names the picture
    NamedWithSecond, // cell 14 names it and cell 16 is above 0
    Every,
    Pieces,          // nested packages: rows whose cell 1 is false
};

struct TBlockRule {
    int SizeCell;
    TCoding Coding;
    TSlot Slot;
    bool Optional = false; // only when its size cell is above 0
    bool Blend = false;
};

struct TKindRules {
    TRowFilter Filter;
    std::vector<TBlockRule> Blocks; // the first takes the file named in cell 14, a second its "-2" companion
    int LengthFromEnd;              // where the text length sits
};

constexpr int NameCell = 14;
constexpr int PreviewSizeProp = 9;  // nested packages: byte size of the preview block
constexpr int FrameTrailer = 7;     // unread bytes after the length in frame packages
constexpr qint64 MaxPackageSize = qint64(1) << 30;
// The largest block content: a picture at the pixel limit as a 32-bit BMP.
constexpr qint64 MaxBlockContent = ka::MaxImagePixels * 4 + 4096;

const TKindRules& RulesOf(TPackageKind Kind)
{
    using C = TCoding;
    using S = TSlot;
    static const TKindRules effects{TRowFilter::Named, {{15, C::ZlibJpeg, S::Data2}, {16, C::ZlibJpeg, S::Data3, true}}, 4};
    static const TKindRules patterns{TRowFilter::Named, {{15, C::ZlibJpeg, S::Data}}, 4};
    static const TKindRules brushes{TRowFilter::Named, {{15, C::ZlibBmp, S::Data}, {16, C::Stored, S::Data2, true, true}}, 4};
    static const TKindRules thumbs{TRowFilter::NamedWithSecond, {{16, C::Stored, S::Data2, false, true}}, 4};
    static const TKindRules frames{TRowFilter::Every, {{15, C::ZlibBmpAlpha, S::Data2}, {17, C::ZlibJpeg, S::Data3, true}}, 11};
    static const TKindRules framePatterns{TRowFilter::Named, {{15, C::ZlibNested, S::Data3}}, 11};
    static const TKindRules frameEdges{TRowFilter::Named, {{15, C::ZlibStored, S::Data2}}, 11};
    static const TKindRules nested{TRowFilter::Pieces, {{19, C::ZlibBmpAlpha, S::Data}}, 4};
    switch (Kind) {
    case TPackageKind::pkEffects: return effects;
    case TPackageKind::pkPatterns: return patterns;
    case TPackageKind::pkBrushes: return brushes;
    case TPackageKind::pkShadows:
    case TPackageKind::pkReflections: return thumbs;
    case TPackageKind::pkFrames: return frames;
    case TPackageKind::pkFramePatterns: return framePatterns;
    case TPackageKind::pkFrameEdges: return frameEdges;
    case TPackageKind::pkNested: return nested;
    }
    return effects;
}

// A whole number in a cell, or nullopt for damage.
std::optional<qint64> SizeIn(const TRow& Row, int Col)
{
    if (Col >= Row.ItemCount())
        return std::nullopt;
    const QString& text = Row.Items(Col).StoredText();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok && v >= 0 ? std::optional<qint64>(v) : std::nullopt;
}

// Whether the row carries blocks; nullopt when its piece flag is not a
// Boolean, which makes the row damaged.
std::optional<bool> Carries(const TRow& Row, TRowFilter Filter)
{
    const bool named = Row.ItemCount() > NameCell && !Row.Items(NameCell).StoredText().isEmpty();
    switch (Filter) {
    case TRowFilter::Named: return named;
    case TRowFilter::NamedWithSecond: return named && SizeIn(Row, 16).value_or(0) > 0;
    case TRowFilter::Every: return true;
    case TRowFilter::Pieces:
        if (Row.ItemCount() <= 1)
            return false;
        if (const std::optional<bool> whole = Row.Items(1).TryAsBool())
            return !*whole;
        return std::nullopt;
    }
    return false;
}

TBitmap32& SlotOf(TRowPictures& Pictures, TSlot Slot)
{
    return Slot == TSlot::Data ? Pictures.Data : Slot == TSlot::Data2 ? Pictures.Data2 : Pictures.Data3;
}

TBitmap32 DecodePicture(const QByteArray& Bytes)
{
    return ka::ReadImageData(Bytes).Bitmap;
}

std::optional<QByteArray> Expand(const QByteArray& Block)
{
    return ka::ZlibExpand(Block, MaxBlockContent);
}

// Reads one block into the row's pictures; false when it does not decode.
bool DecodeBlock(const QByteArray& Block, const TBlockRule& Rule, TRowPictures& Pictures)
{
    TBitmap32& target = SlotOf(Pictures, Rule.Slot);
    if (Rule.Coding == TCoding::Stored) {
        target = DecodePicture(Block);
    } else {
        const auto content = Expand(Block);
        if (!content)
            return false;
        switch (Rule.Coding) {
        case TCoding::ZlibBmpAlpha:
            if (auto bmp = ka::DecodeBmp32WithAlpha(*content)) {
                target = std::move(*bmp);
                break;
            }
            target = DecodePicture(*content); // another BMP depth: colours only
            break;
        case TCoding::ZlibNested: {
            Pictures.Nested = std::make_shared<TDataTable>();
            if (!LoadNestedPackage(*Pictures.Nested, *content, Pictures.Data2).Error.isEmpty())
                return false;
            return true; // a pattern without preview is still usable
        }
        default:
            target = DecodePicture(*content);
            break;
        }
    }
    if (Rule.Blend)
        target.SetDrawMode(TDrawMode::dmBlend);
    return !target.Empty();
}

// Brush spacing: cell 8 says whether cell 9 is a fixed spacing or the
// divisor of the tip size; a zero divisor would divide by zero when painting.
bool BrushRowIsSound(const TRow& Row)
{
    if (Row.ItemCount() <= 9)
        return false;
    const std::optional<bool> fixed = Row.Items(8).TryAsBool();
    return fixed && (*fixed || SizeIn(Row, 9).value_or(0) > 0);
}

// The part of the package that holds the table text and the blocks before it.
struct TLayout {
    qint64 BlocksEnd = 0;
    QString Text;
};

std::optional<TLayout> ReadLayout(const QByteArray& Package, int LengthFromEnd)
{
    if (Package.size() < LengthFromEnd)
        return std::nullopt;
    const qint64 lengthPos = Package.size() - LengthFromEnd;
    const qint32 length = qFromLittleEndian<qint32>(Package.constData() + lengthPos);
    if (length < 0 || length > lengthPos)
        return std::nullopt;
    TLayout layout;
    layout.BlocksEnd = lengthPos - length;
    layout.Text = QString::fromUtf8(Package.constData() + layout.BlocksEnd, length);
    return layout;
}

// Reads the blocks of every row from byte 0. On damage the rows from the
// damaged one on are dropped, so no row is left without its pictures.
QString ReadRows(TDataTable& Table, const QByteArray& Package, qint64 BlocksEnd, TPackageKind Kind, qint64& Pos)
{
    const TKindRules& rules = RulesOf(Kind);
    for (int i = 0; i < Table.ItemCount(); ++i) {
        TRow& row = *Table.Items(i);
        const auto damaged = [&](const QString& why) {
            while (Table.ItemCount() > i)
                Table.RemoveItemByIndex(Table.ItemCount() - 1);
            return u"row %1: %2"_s.arg(i + 1).arg(why);
        };
        const std::optional<bool> carries = Carries(row, rules.Filter);
        if (!carries)
            return damaged(u"its piece flag is not a Boolean"_s);
        if (!*carries)
            continue;
        if (Kind == TPackageKind::pkBrushes && !BrushRowIsSound(row))
            return damaged(u"its spacing divisor is zero"_s);
        auto pictures = std::make_shared<TRowPictures>();
        for (const TBlockRule& rule : rules.Blocks) {
            const auto size = SizeIn(row, rule.SizeCell);
            if (!size)
                return damaged(u"its block size is not a number"_s);
            if (rule.Optional && *size == 0)
                continue;
            if (*size > BlocksEnd - Pos)
                return damaged(u"its block runs past the pictures"_s);
            const QByteArray block = Package.mid(Pos, *size);
            Pos += *size;
            if (!DecodeBlock(block, rule, *pictures))
                return damaged(u"its picture is damaged or empty"_s);
        }
        row.SetIData(std::move(pictures));
    }
    return {};
}

// The table and the row blocks of a package image; Pos ends after the last
// row block, BlocksEnd where the table text starts.
TPackageLoad ReadPackage(TDataTable& Table, const QByteArray& Package, TPackageKind Kind, qint64& Pos,
                         qint64& BlocksEnd)
{
    TPackageLoad result;
    const auto layout = ReadLayout(Package, RulesOf(Kind).LengthFromEnd);
    if (!layout) {
        result.Error = u"its table length does not fit the file"_s;
        return result;
    }
    result.Exists = true;
    BlocksEnd = layout->BlocksEnd;
    Table.Init(layout->Text);
    result.Error = ReadRows(Table, Package, BlocksEnd, Kind, Pos);
    return result;
}

// --- writing -------------------------------------------------------------------

QByteArray ReadWhole(const QString& FileName)
{
    ka::TOutsideFileStatus status = ka::TOutsideFileStatus::fsOk;
    std::optional<QByteArray> bytes = ka::ReadOutsideFile(FileName, MaxPackageSize, &status);
    if (!bytes)
        throw EInOutError(u"\"%1\" %2"_s.arg(FileName, ka::OutsideFileProblem(status)).toStdString());
    return std::move(*bytes);
}

TBitmap32 PictureFile(const QString& FileName)
{
    bool alpha = false;
    int bits = -1;
    TBitmap32 b = ka::LoadImage32(FileName, alpha, bits);
    if (b.Empty())
        throw EInOutError("not a readable picture: " + FileName.toStdString());
    return b;
}

// The file's bytes when it already is in Format (known by its first bytes),
// else the picture re-encoded.
QByteArray PictureFileAs(const QString& FileName, QByteArrayView Magic, const char* Format)
{
    const QByteArray bytes = ReadWhole(FileName);
    if (bytes.startsWith(Magic))
        return bytes;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!PictureFile(FileName).ConstView().save(&out, Format, 90))
        throw EInOutError("cannot encode " + FileName.toStdString());
    return out.data();
}

QByteArray JpegFile(const QString& FileName)
{
    return PictureFileAs(FileName, "\xFF\xD8", "JPG");
}

QByteArray PngFile(const QString& FileName)
{
    return PictureFileAs(FileName, "\x89PNG", "PNG");
}

QByteArray EncodeBlock(const QString& Source, TCoding Coding)
{
    switch (Coding) {
    case TCoding::ZlibJpeg: return ka::ZlibCompress(JpegFile(Source));
    case TCoding::ZlibBmp:
    case TCoding::ZlibBmpAlpha: return ka::ZlibCompress(ka::EncodeBmp32WithAlpha(PictureFile(Source)));
    case TCoding::Stored: return PngFile(Source);
    case TCoding::ZlibStored: return ka::ZlibCompress(PngFile(Source));
    case TCoding::ZlibNested: return ka::ZlibCompress(BuildPackage(Source, TPackageKind::pkNested));
    }
    return {};
}

// "shot.png" -> "shot-2.png"
QString CompanionOf(const QString& FileName)
{
    const QFileInfo info(FileName);
    return info.dir().filePath(info.completeBaseName() + u"-2."_s + info.suffix());
}

void SetCell(TRow& Row, int Col, const QString& Text)
{
    while (Row.ItemCount() <= Col)
        Row.AddItem(QString());
    Row.Items(Col).SetText(Text);
}

void AppendLength(QByteArray& Package, qint32 Length, int LengthFromEnd)
{
    char field[4];
    qToLittleEndian(Length, field);
    Package.append(field, 4);
    Package.append(QByteArray(LengthFromEnd - 4, '\0'));
}

} // namespace

const TRowPictures* RowPictures(const TRow& Row)
{
    return static_cast<const TRowPictures*>(Row.IData().get());
}

TPackageKind FramePackageKind(int Category)
{
    switch (Category) {
    case 2: return TPackageKind::pkFramePatterns;
    case 3: return TPackageKind::pkFrameEdges;
    default: return TPackageKind::pkFrames;
    }
}

TPackageLoad LoadNestedPackage(TDataTable& Table, const QByteArray& Package, TBitmap32& Preview)
{
    qint64 pos = 0, blocksEnd = 0;
    TPackageLoad result = ReadPackage(Table, Package, TPackageKind::pkNested, pos, blocksEnd);
    if (!result.Exists || !result.Error.isEmpty())
        return result;
    const qint64 previewSize = SizeIn(*Table.PropertyRow(), PreviewSizeProp).value_or(0);
    if (previewSize > 0) {
        const auto content = previewSize <= blocksEnd - pos ? Expand(Package.mid(pos, previewSize)) : std::nullopt;
        Preview = content ? DecodePicture(*content) : TBitmap32();
        if (Preview.Empty())
            result.Error = u"its preview picture is damaged"_s;
    }
    return result;
}

TPackageLoad LoadPackage(TDataTable& Table, const QString& FileName, TPackageKind Kind)
{
    TPackageLoad result;
    ka::TOutsideFileStatus status = ka::TOutsideFileStatus::fsOk;
    const std::optional<QByteArray> bytes = ka::ReadOutsideFile(FileName, MaxPackageSize, &status);
    if (status == ka::TOutsideFileStatus::fsMissing)
        return result;
    if (!bytes) {
        result.Error = u"the file "_s + ka::OutsideFileProblem(status);
        return result;
    }
    return LoadPackageData(Table, *bytes, Kind);
}

TPackageLoad LoadPackageData(TDataTable& Table, const QByteArray& Package, TPackageKind Kind)
{
    qint64 pos = 0, blocksEnd = 0;
    return ReadPackage(Table, Package, Kind, pos, blocksEnd);
}

QByteArray BuildPackage(const QString& Folder, TPackageKind Kind)
{
    const TKindRules& rules = RulesOf(Kind);
    const QDir dir(Folder);
    TDataTable table;
    table.SetIOMode(0);
    // Line breaks are layout only, so a table.txt may hold one row per line.
    QString text = QString::fromUtf8(ReadWhole(dir.filePath(u"table.txt"_s)));
    text.remove(u'\r').remove(u'\n');
    table.Init(text.trimmed());

    QByteArray package;
    const TRowFilter filter = rules.Filter == TRowFilter::NamedWithSecond ? TRowFilter::Named : rules.Filter;
    for (int i = 0; i < table.ItemCount(); ++i) {
        TRow& row = *table.Items(i);
        const std::optional<bool> carries = Carries(row, filter);
        if (!carries)
            throw EInOutError("row " + std::to_string(i + 1) + " has no Boolean in cell 1");
        if (!*carries)
            continue;
        if (row.ItemCount() <= NameCell)
            throw EInOutError("row " + std::to_string(i + 1) + " names no picture in cell 14");
        const QString first = dir.filePath(row.Items(NameCell).Text());
        for (size_t b = 0; b < rules.Blocks.size(); ++b) {
            const TBlockRule& rule = rules.Blocks[b];
            const QString source = b == 0 ? first : CompanionOf(first);
            if (rule.Optional && !QFileInfo::exists(source)) {
                SetCell(row, rule.SizeCell, u"0"_s);
                continue;
            }
            const QByteArray block = EncodeBlock(source, rule.Coding);
            SetCell(row, rule.SizeCell, QString::number(block.size()));
            package.append(block);
        }
    }
    if (Kind == TPackageKind::pkNested) {
        const QString preview = dir.filePath(u"preview.jpg"_s);
        const QByteArray block = QFileInfo::exists(preview) ? EncodeBlock(preview, TCoding::ZlibJpeg) : QByteArray();
        table.Props(PreviewSizeProp).SetValue(int(block.size()));
        package.append(block);
    }
    const QByteArray tableText = table.ToString(true).toUtf8();
    package.append(tableText);
    AppendLength(package, qint32(tableText.size()), rules.LengthFromEnd);
    return package;
}

#include "document/DocumentFile.h"

#include "common/KaErrors.h"
#include "common/KaFileUtils.h"
#include "common/KaFileWrite.h"
#include "objects/RowCells.h"
#include "objects/ShapeFactory.h"
#include "raster/GeometryTransforms.h"
#include "raster/KaBmp32.h"
#include "raster/KaImageFiles.h"
#include "storage/KaCrypUtils.h"
#include "storage/KaZlib.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <array>
#include <limits>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

constexpr QByteArrayView SelectionOpen = "<Selection>";
constexpr QByteArrayView SelectionClose = "</Selection>";
// A bitmap stream of the largest picture a document may hold, with room for
// the longer headers a bitmap reader accepts: a turn or skew of a picture
// that opened fine may pass the limit of pictures the program opens, and
// its document (saved, or parked while another picture is shown) must read
// back.
constexpr qint64 MaxBitmapStreamSize = MaxGeometryPixels * 4 + 1024;

void AppendInt32(QByteArray& Out, qint64 Value)
{
    std::array<char, 4> Bytes{};
    qToLittleEndian(std::int32_t(Value), Bytes.data());
    Out.append(Bytes.data(), Bytes.size());
}

QByteArray BitmapBlock(const TBitmap32& Bitmap, bool Compressed)
{
    const QByteArray Stream = EncodeBmp32WithAlpha(Bitmap);
    return Compressed ? ZlibCompress(Stream) : Stream;
}

[[noreturn]] void Damaged(const char* Why)
{
    throw EDocumentFileError(std::string("The document file is damaged: ") + Why + '.');
}

// Reads the document from its end towards its start; every length is
// checked against the bytes still unread in front of it.
class TBackReader {
public:
    explicit TBackReader(const QByteArray& Bytes) : FBytes(Bytes), FEnd(Bytes.size()) {}

    qint64 End() const { return FEnd; }

    // Consumes the last four bytes when they are DocumentMagic.
    bool TakeMagic()
    {
        if (FEnd < 4 || qFromLittleEndian<std::int32_t>(FBytes.constData() + FEnd - 4) != DocumentMagic)
            return false;
        FEnd -= 4;
        return true;
    }

    std::int32_t Int32(const char* What)
    {
        if (FEnd < 4)
            Damaged(What);
        FEnd -= 4;
        return qFromLittleEndian<std::int32_t>(FBytes.constData() + FEnd);
    }

    // The Length bytes in front of what was read so far.
    QByteArrayView Block(qint64 Length, const char* What)
    {
        if (Length < 0 || Length > FEnd)
            Damaged(What);
        FEnd -= Length;
        return QByteArrayView(FBytes).sliced(FEnd, Length);
    }

private:
    const QByteArray& FBytes;
    qint64 FEnd;
};

// A size cell of DT: a whole number from 0 to Limit.
qint64 SizeCell(const TDataTable& DT, int Cell, qint64 Limit, const char* What)
{
    const std::optional<int> Size = DT.Props(Cell).TryValue();
    if (!Size || *Size < 0 || *Size > Limit)
        Damaged(What);
    return *Size;
}

TBitmap32 DecodeBitmapBlock(QByteArrayView Block, bool Compressed, const char* What)
{
    QByteArray Stream;
    if (Compressed) {
        std::optional<QByteArray> Expanded = ZlibExpand(Block, MaxBitmapStreamSize);
        if (!Expanded)
            Damaged(What);
        Stream = std::move(*Expanded);
    } else {
        Stream = Block.toByteArray();
    }
    std::optional<TBitmap32> Bitmap = DecodeBmp32WithAlpha(Stream, MaxGeometryPixels);
    if (!Bitmap)
        Damaged(What);
    return std::move(*Bitmap);
}

void ReadFileInfo(TBackReader& Reader, TDataTable& FileDT, TDocumentLayout Layout)
{
    const std::int32_t InfoLength = Reader.Int32("file information length");
    const QString InfoText = QString::fromUtf8(Reader.Block(InfoLength, "file information length"));
    const QString Info = Layout == TDocumentLayout::File ? DecryptStr(InfoText, QString()) : InfoText;
    if (Info.isEmpty())
        Damaged("file information unreadable");
    FileDT.Init(Info);
    if (FileDT.ItemCount() < 1 || FileDT.Items(0)->ItemCount() < FileInfoCells)
        Damaged("file information incomplete");
}

// Files older than the end mark keep their file information in DT's
// property cells.
void FileInfoFromProps(const TDataTable& DT, TDataTable& FileDT)
{
    static constexpr std::pair<int, int> InfoFromProp[] = {{FileVersionCell, 0}, {9, 5}, {10, 20}, {11, 21}, {12, 22}};
    FileDT.Init(FileInfoRows, FileInfoCells);
    TRow& Info = *FileDT.Items(0);
    for (const auto& [InfoCell, PropCell] : InfoFromProp)
        Info.Items(InfoCell).SetText(DT.Props(PropCell).Text());
}

void ReadTables(TBackReader& Reader, const TDocumentTables& Tables, TDocumentLayout Layout)
{
    const bool HasFileInfo = Layout == TDocumentLayout::Stream || Reader.TakeMagic();
    if (HasFileInfo)
        ReadFileInfo(Reader, Tables.FileDT, Layout);

    const std::int32_t TableLength = Reader.Int32("object table length");
    Tables.DT.Init(QString::fromUtf8(Reader.Block(TableLength, "object table length")));
    if (Tables.DT.PropCount() < DocumentPropCount)
        Tables.DT.AddPropCount(DocumentPropCount - Tables.DT.PropCount());
    if (!HasFileInfo)
        FileInfoFromProps(Tables.DT, Tables.FileDT);
}

bool IsStickerRow(const TRow& Row)
{
    return StoredShapeType(Row) == TShapeType::shSmall;
}

// The sticker blocks from the start of Blocks, one per sticker row. A block
// that cannot be decoded is refused alone; a size that does not fit the
// bytes left loses the place of every later block, so they are refused too.
std::vector<TBitmap32> ReadStickerBlocks(QByteArrayView Blocks, const TDataTable& DT)
{
    std::vector<TBitmap32> Images;
    qint64 Pos = 0;
    bool PlaceKnown = true;
    for (int i = 0; i < DT.ItemCount(); ++i) {
        const TRow& Row = *DT.Items(i);
        if (!IsStickerRow(Row))
            continue;
        TBitmap32& Image = Images.emplace_back();
        const int Size = ReadChoiceCell(Row, StickerSizeColumn, -1, 0, std::numeric_limits<int>::max());
        if (!PlaceKnown || Size < 0 || Size > Blocks.size() - Pos) {
            PlaceKnown = false;
            continue;
        }
        const QByteArrayView Block = Blocks.sliced(Pos, Size);
        Pos += Size;
        if (std::optional<QByteArray> Stream = ZlibExpand(Block, MaxBitmapStreamSize))
            if (std::optional<TBitmap32> Bitmap = DecodeBmp32WithAlpha(*Stream))
                Image = std::move(*Bitmap);
    }
    return Images;
}

void ReadSelections(TBackReader& Reader, const TDocumentTables& Tables)
{
    Tables.SelectionDT.Clear();
    const qint64 Size = SizeCell(Tables.DT, SelectionSizeCell, Reader.End(), "selection block size");
    if (Size == 0)
        return;
    const QByteArrayView Block = Reader.Block(Size, "selection block size");
    const qsizetype Open = Block.indexOf(SelectionOpen);
    const qsizetype Close = Block.lastIndexOf(SelectionClose);
    if (Open < 0 || Close < Open + SelectionOpen.size())
        return;
    const qsizetype Start = Open + SelectionOpen.size();
    Tables.SelectionDT.Init(QString::fromUtf8(Block.sliced(Start, Close - Start)));
}

} // namespace

QByteArray WriteDocument(const TDocumentTables& Tables, const TBitmap32& OriBmp, const QByteArray& OriFileBytes,
                         const TBitmap32& SrcBmp, const std::vector<TBitmap32>& StickerImages,
                         TDocumentLayout Layout)
{
    const bool IsFile = Layout == TDocumentLayout::File;
    TDataTable& DT = Tables.DT;
    if (DT.PropCount() < DocumentPropCount)
        DT.AddPropCount(DocumentPropCount - DT.PropCount());

    QByteArray Out = OriFileBytes.isEmpty() ? BitmapBlock(OriBmp, IsFile) : OriFileBytes;
    DT.Props(OriBmpSizeCell).SetValue(int(Out.size()));
    const QByteArray Src = BitmapBlock(SrcBmp, IsFile);
    DT.Props(SrcBmpSizeCell).SetValue(int(Src.size()));
    Out += Src;

    auto Sticker = StickerImages.begin();
    for (int i = 0; i < DT.ItemCount(); ++i) {
        TRow& Row = *DT.Items(i);
        if (!IsStickerRow(Row))
            continue;
        const QByteArray Block = BitmapBlock(Sticker != StickerImages.end() ? *Sticker++ : TBitmap32(), true);
        EnsureCellCount(Row, StickerSizeColumn + 1);
        Row.Items(StickerSizeColumn).SetValue(int(Block.size()));
        Out += Block;
    }

    const QByteArray Selection =
        SelectionOpen.toByteArray() + Tables.SelectionDT.ToString(true).toUtf8() + SelectionClose.toByteArray();
    DT.Props(SelectionSizeCell).SetValue(int(Selection.size()));
    Out += Selection;

    const QByteArray Objects = DT.ToString(true).toUtf8();
    Out += Objects;
    AppendInt32(Out, Objects.size());

    const QString Info = Tables.FileDT.ToString(true);
    const QByteArray InfoBytes = (IsFile ? EncryptStrRandom(Info, QString()) : Info).toUtf8();
    Out += InfoBytes;
    AppendInt32(Out, InfoBytes.size());
    if (IsFile)
        AppendInt32(Out, DocumentMagic);
    return Out;
}

QString FindDocumentFile(const QString& PictureFile)
{
    const QString Current = PictureFile + u".qlda"_s;
    if (QFileInfo::exists(Current))
        return Current;
    const QFileInfo Picture(PictureFile);
    // The long form wins over the short one, as a rename of the short form
    // to the long one, then of the long one to the current, would give.
    const QString Older[] = {PictureFile + u".raro"_s, Picture.dir().filePath(Picture.completeBaseName() + u".raro"_s)};
    for (const QString& Name : Older) {
        if (!QFileInfo(Name).isFile())
            continue;
        // QFile::rename never replaces an existing target.
        return QFile::rename(Name, Current) ? Current : Name;
    }
    return {};
}

QString DocumentFileAsideName(const QString& DocumentFile)
{
    return FileAsideName(DocumentFile);
}

QString SetDocumentFileAside(const QString& DocumentFile)
{
    return SetFileAside(DocumentFile);
}

TDocumentPictures ReadDocument(const QByteArray& Bytes, const TDocumentTables& Tables, TDocumentLayout Layout)
{
    const bool IsFile = Layout == TDocumentLayout::File;
    TBackReader Reader(Bytes);
    ReadTables(Reader, Tables, Layout);
    ReadSelections(Reader, Tables);

    // The picture blocks lie from the start up to the selection block.
    const QByteArrayView Front = QByteArrayView(Bytes).first(Reader.End());
    TDocumentPictures Pictures;
    qint64 Pos = 0;
    const std::optional<int> Version = Tables.FileDT.Items(0)->Items(FileVersionCell).TryValue();
    if (!Version)
        Damaged("version unreadable");
    // Files of version 10 and below have no original-image block; a stream
    // always has one, whatever version its file information carries.
    if (!IsFile || *Version > 10) {
        const qint64 Size = SizeCell(Tables.DT, OriBmpSizeCell, Front.size(), "original image size");
        const QByteArrayView Block = Front.sliced(0, Size);
        if (Tables.DT.Props(OriFileNameCell).Text().isEmpty()) {
            Pictures.OriBmp = DecodeBitmapBlock(Block, IsFile, "original image unreadable");
        } else {
            Pictures.OriFileBytes = Block.toByteArray();
            TLoadedImage Loaded = ReadImageData(Pictures.OriFileBytes);
            if (Loaded.Status != TImageLoadStatus::lsOk)
                Damaged("original picture unreadable or too large");
            Pictures.OriBmp = std::move(Loaded.Bitmap);
        }
        Pos = Size;
    }
    const qint64 Size = SizeCell(Tables.DT, SrcBmpSizeCell, Front.size() - Pos, "working picture size");
    Pictures.SrcBmp = DecodeBitmapBlock(Front.sliced(Pos, Size), IsFile, "working picture unreadable");
    Pos += Size;
    Pictures.StickerImages = ReadStickerBlocks(Front.sliced(Pos), Tables.DT);
    // Without its own block the original is the working picture, so that
    // restoring the original never gives an empty picture.
    if (Pictures.OriBmp.Empty())
        Pictures.OriBmp = Pictures.SrcBmp;
    return Pictures;
}

} // namespace ka

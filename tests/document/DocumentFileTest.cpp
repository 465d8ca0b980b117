// The document file and stream as bytes: their layout, and refusing
// damaged ones.

#include "document/DocumentFile.h"

#include "DocumentTestSupport.h"

#include "raster/KaBmp32.h"
#include "storage/KaCrypUtils.h"
#include "storage/KaZlib.h"

#include <QtCore/QtEndian>

#include <limits>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

std::int32_t Int32At(const QByteArray& Bytes, qsizetype Pos)
{
    return qFromLittleEndian<std::int32_t>(Bytes.constData() + Pos);
}

void AppendInt32(QByteArray& Out, std::int32_t Value)
{
    char Bytes[4];
    qToLittleEndian(Value, Bytes);
    Out.append(Bytes, 4);
}

// Tables of a small document: one object row, a named selection, file
// information of the current version.
struct TSmallDocument {
    TDataTable DT;
    TDataTable FileDT;
    TDataTable SelectionDT;
    TBitmap32 OriBmp = test::Gradient(3, 2);
    TBitmap32 SrcBmp = test::Gradient(5, 4);

    TSmallDocument()
    {
        DT.SetPropCount(ka::DocumentPropCount);
        DT.AddItem(u"7,3,a,b"_s);
        FileDT.Init(ka::FileInfoRows, ka::FileInfoCells);
        FileDT.Items(0)->Items(ka::FileVersionCell).SetValue(ka::DocumentVersion);
        SelectionDT.AddItem(u"first,0.0.2.2,-1,0,,,,"_s);
    }
    ka::TDocumentTables Tables() { return {DT, FileDT, SelectionDT}; }
    QByteArray Write(ka::TDocumentLayout Layout) { return ka::WriteDocument(Tables(), OriBmp, {}, SrcBmp, {}, Layout); }
};

// A document file assembled piece by piece, to damage one piece.
QByteArray Assemble(const QByteArray& Front, const TDataTable& DT, const TDataTable& FileDT, bool Encipher = true)
{
    QByteArray Out = Front;
    const QByteArray Objects = DT.ToString(true).toUtf8();
    Out += Objects;
    AppendInt32(Out, std::int32_t(Objects.size()));
    const QString Plain = FileDT.ToString(true);
    const QByteArray Info = (Encipher ? ka::EncryptStrRandom(Plain, QString()) : Plain).toUtf8();
    Out += Info;
    AppendInt32(Out, std::int32_t(Info.size()));
    AppendInt32(Out, ka::DocumentMagic);
    return Out;
}

// A document file as versions before the end mark wrote it: the blocks,
// the object-table text and its length, nothing after.
QByteArray OlderFile(const QByteArray& Front, const TDataTable& DT)
{
    QByteArray Out = Front;
    const QByteArray Objects = DT.ToString(true).toUtf8();
    Out += Objects;
    AppendInt32(Out, std::int32_t(Objects.size()));
    return Out;
}

// The tables and blocks of an older file of Version; files up to version
// 10 have no original-image block.
struct TOlderDocument : TSmallDocument {
    QByteArray Bytes;

    explicit TOlderDocument(int Version)
    {
        DT.Props(0).SetValue(Version);
        DT.Props(5).SetText(u"45123.5"_s);
        DT.Props(20).SetValue(7);
        DT.Props(21).SetValue(1);
        DT.Props(22).SetValue(24);
        const QByteArray Ori = ka::ZlibCompress(ka::EncodeBmp32WithAlpha(OriBmp));
        const QByteArray Src = ka::ZlibCompress(ka::EncodeBmp32WithAlpha(SrcBmp));
        DT.Props(3).SetValue(Version > 10 ? int(Ori.size()) : 0);
        DT.Props(2).SetValue(int(Src.size()));
        DT.Props(47).SetValue(0);
        Bytes = OlderFile(Version > 10 ? Ori + Src : Src, DT);
    }
};

} // namespace

TEST(DocumentFile, LayoutIsBlocksThenTextsThenLengthsThenMagic)
{
    TSmallDocument Doc;
    const QByteArray Bytes = Doc.Write(ka::TDocumentLayout::File);

    ASSERT_GT(Bytes.size(), 12);
    EXPECT_EQ(Int32At(Bytes, Bytes.size() - 4), 999999999);
    const std::int32_t L1 = Int32At(Bytes, Bytes.size() - 8);
    const qsizetype InfoStart = Bytes.size() - 8 - L1;
    TDataTable Info;
    Info.Init(ka::DecryptStr(QString::fromUtf8(Bytes.mid(InfoStart, L1)), QString()));
    EXPECT_EQ(Info.ToString(true), Doc.FileDT.ToString(true));

    const std::int32_t L2 = Int32At(Bytes, InfoStart - 4);
    const qsizetype TextStart = InfoStart - 4 - L2;
    TDataTable DT;
    DT.Init(QString::fromUtf8(Bytes.mid(TextStart, L2)));
    EXPECT_EQ(DT.ToString(true), Doc.DT.ToString(true)); // the size cells were set before the text
    EXPECT_EQ(DT.Items(0)->ToString(true), u"7,3,a,b"_s);

    const int OriSize = DT.Props(3).Value();
    const int SrcSize = DT.Props(2).Value();
    const int SelSize = DT.Props(47).Value();
    EXPECT_EQ(qsizetype(OriSize) + SrcSize + SelSize, TextStart);

    // zlib at the highest level: header 78 DA.
    for (const qsizetype Start : {qsizetype(0), qsizetype(OriSize)}) {
        EXPECT_EQ(quint8(Bytes[Start]), 0x78);
        EXPECT_EQ(quint8(Bytes[Start + 1]), 0xDA);
    }
    const auto Ori = ka::ZlibExpand(QByteArrayView(Bytes).sliced(0, OriSize), 1 << 20);
    const auto Src = ka::ZlibExpand(QByteArrayView(Bytes).sliced(OriSize, SrcSize), 1 << 20);
    ASSERT_TRUE(Ori && Src);
    EXPECT_EQ(*Ori, ka::EncodeBmp32WithAlpha(Doc.OriBmp));
    EXPECT_EQ(*Src, ka::EncodeBmp32WithAlpha(Doc.SrcBmp));
    EXPECT_EQ(Bytes.mid(OriSize + SrcSize, SelSize),
              "<Selection>" + Doc.SelectionDT.ToString(true).toUtf8() + "</Selection>");
}

TEST(DocumentFile, StreamHasPlainBitmapsPlainTextAndNoMagic)
{
    TSmallDocument Doc;
    const QByteArray Bytes = Doc.Write(ka::TDocumentLayout::Stream);
    const QByteArray Ori = ka::EncodeBmp32WithAlpha(Doc.OriBmp);
    const QByteArray Src = ka::EncodeBmp32WithAlpha(Doc.SrcBmp);
    EXPECT_TRUE(Bytes.startsWith(Ori + Src));
    const QByteArray Info = Doc.FileDT.ToString(true).toUtf8();
    EXPECT_EQ(Int32At(Bytes, Bytes.size() - 4), Info.size());
    EXPECT_EQ(Bytes.mid(Bytes.size() - 4 - Info.size(), Info.size()), Info);
}

TEST(DocumentFile, BothLayoutsReadBackWhatWasWritten)
{
    for (const ka::TDocumentLayout Layout : {ka::TDocumentLayout::File, ka::TDocumentLayout::Stream}) {
        SCOPED_TRACE(int(Layout));
        TSmallDocument Doc;
        const QByteArray Bytes = Doc.Write(Layout);
        TDataTable DT, FileDT, SelectionDT;
        const ka::TDocumentPictures Pictures = ka::ReadDocument(Bytes, {DT, FileDT, SelectionDT}, Layout);
        EXPECT_TRUE(test::SamePixels(Pictures.OriBmp, Doc.OriBmp));
        EXPECT_TRUE(test::SamePixels(Pictures.SrcBmp, Doc.SrcBmp));
        EXPECT_TRUE(Pictures.OriFileBytes.isEmpty());
        EXPECT_EQ(DT.ToString(true), Doc.DT.ToString(true));
        EXPECT_EQ(FileDT.ToString(true), Doc.FileDT.ToString(true));
        EXPECT_EQ(SelectionDT.ToString(true), Doc.SelectionDT.ToString(true));
    }
}

TEST(DocumentFile, AStreamOfANeverSavedPictureKeepsItsOriginal)
{
    // Its file information carries no version: the original-image block is
    // there all the same.
    TSmallDocument Doc;
    Doc.FileDT.Init(ka::FileInfoRows, ka::FileInfoCells);
    TDataTable DT, FileDT, SelectionDT;
    const ka::TDocumentPictures Pictures =
        ka::ReadDocument(Doc.Write(ka::TDocumentLayout::Stream), {DT, FileDT, SelectionDT}, ka::TDocumentLayout::Stream);
    EXPECT_TRUE(test::SamePixels(Pictures.OriBmp, Doc.OriBmp));
    EXPECT_TRUE(test::SamePixels(Pictures.SrcBmp, Doc.SrcBmp));
}

TEST(DocumentFile, OlderFilesWithoutEndMarkTakeTheirInformationFromTheObjectTable)
{
    const struct {
        int Version;
        bool HasOriginalBlock;
    } Cases[] = {{9, false}, {10, false}, {11, true}, {14, true}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Version);
        const TOlderDocument Doc(Case.Version);
        TDataTable DT, FileDT, SelectionDT;
        const ka::TDocumentPictures Pictures =
            ka::ReadDocument(Doc.Bytes, {DT, FileDT, SelectionDT}, ka::TDocumentLayout::File);
        EXPECT_TRUE(test::SamePixels(Pictures.SrcBmp, Doc.SrcBmp));
        // Without its own block the original is the working picture.
        EXPECT_TRUE(test::SamePixels(Pictures.OriBmp, Case.HasOriginalBlock ? Doc.OriBmp : Doc.SrcBmp));
        EXPECT_EQ(DT.ItemCount(), 1);
        ASSERT_EQ(FileDT.ItemCount(), ka::FileInfoRows);
        const TRow& Info = *FileDT.Items(0);
        ASSERT_EQ(Info.ItemCount(), ka::FileInfoCells);
        EXPECT_EQ(Info.Items(0).Value(), Case.Version);
        EXPECT_EQ(Info.Items(9).Text(), u"45123.5"_s);
        EXPECT_EQ(Info.Items(10).Value(), 7);
        EXPECT_EQ(Info.Items(11).Value(), 1);
        EXPECT_EQ(Info.Items(12).Value(), 24);
    }
}

TEST(DocumentFile, DamagedFilesAreRefusedWithAMessage)
{
    TSmallDocument Doc;
    const QByteArray Good = Doc.Write(ka::TDocumentLayout::File);
    const QByteArray Front = Good.left(Doc.DT.Props(2).Value() + Doc.DT.Props(3).Value() + Doc.DT.Props(47).Value());

    // A block size cell changed, the blocks kept.
    const auto WithCell = [&](int Cell, const QString& Value) {
        TDataTable DT;
        DT.Init(Doc.DT.ToString(true));
        DT.Props(Cell).SetText(Value);
        return Assemble(Front, DT, Doc.FileDT);
    };
    // A working picture whose header claims far more pixels than allowed.
    const auto WithHugeBitmap = [&] {
        QByteArray Header = ka::EncodeBmp32WithAlpha(test::Gradient(2, 2));
        qToLittleEndian<std::int32_t>(100'000, Header.data() + 18);
        qToLittleEndian<std::int32_t>(100'000, Header.data() + 22);
        const QByteArray Ori = Good.left(Doc.DT.Props(3).Value());
        const QByteArray Src = ka::ZlibCompress(Header);
        TDataTable DT;
        DT.Init(Doc.DT.ToString(true));
        DT.Props(2).SetValue(int(Src.size()));
        DT.Props(47).SetValue(0);
        return Assemble(Ori + Src, DT, Doc.FileDT);
    };
    QByteArray WrongMagic = Good;
    WrongMagic[WrongMagic.size() - 1] = 0;
    QByteArray InfoPastStart = Good;
    qToLittleEndian<std::int32_t>(std::numeric_limits<std::int32_t>::max(), InfoPastStart.data() + Good.size() - 8);
    QByteArray NegativeInfo = Good;
    qToLittleEndian<std::int32_t>(-5, NegativeInfo.data() + Good.size() - 8);

    QByteArray OlderLengthPastStart = TOlderDocument(14).Bytes;
    qToLittleEndian<std::int32_t>(std::int32_t(OlderLengthPastStart.size()), OlderLengthPastStart.data()
                                                                                 + OlderLengthPastStart.size() - 4);
    TOlderDocument Unversioned(14);
    Unversioned.DT.Props(0).SetText(QString());
    const QByteArray OlderWithoutVersion =
        OlderFile(Unversioned.Bytes.left(Unversioned.DT.Props(2).Value() + Unversioned.DT.Props(3).Value()),
                  Unversioned.DT);

    const struct {
        const char* Name;
        QByteArray Bytes;
    } Cases[] = {
        {"empty", QByteArray()},
        {"three bytes", Good.right(3)},
        {"only the magic", Good.right(4)},
        {"cut in the middle", Good.left(Good.size() / 2)},
        {"last byte missing", Good.chopped(1)},
        {"first byte missing", Good.mid(1)},
        {"wrong magic", WrongMagic},
        {"information length past the start", InfoPastStart},
        {"negative information length", NegativeInfo},
        {"information not enciphered", Assemble(Front, Doc.DT, Doc.FileDT, false)},
        {"working picture size past the blocks", WithCell(2, u"2000000000"_s)},
        {"negative original size", WithCell(3, u"-1"_s)},
        {"size not a number", WithCell(2, u"many"_s)},
        {"selection size past the start", WithCell(47, u"99999"_s)},
        {"blocks shifted", WithCell(3, u"1"_s)},
        {"picture above the pixel limit", WithHugeBitmap()},
        {"older file with its first byte missing", TOlderDocument(14).Bytes.mid(1)},
        {"older file with its table length past the start", OlderLengthPastStart},
        {"older file without version", OlderWithoutVersion},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDataTable DT, FileDT, SelectionDT;
        try {
            ka::ReadDocument(Case.Bytes, {DT, FileDT, SelectionDT}, ka::TDocumentLayout::File);
            ADD_FAILURE() << "read without complaint";
        } catch (const ka::EDocumentFileError& E) {
            EXPECT_STRNE(E.what(), "");
        }
    }
}

TEST(DocumentFile, AnInflatedBlockIsCappedAtThePictureLimit)
{
    // Expands far beyond the largest picture's bitmap stream.
    const QByteArray Bomb = ka::ZlibCompress(QByteArray(qsizetype(ka::MaxImagePixels) * 4 + 4096, '\0'));
    TSmallDocument Doc;
    const QByteArray Good = Doc.Write(ka::TDocumentLayout::File);
    const QByteArray Ori = Good.left(Doc.DT.Props(3).Value());
    TDataTable DT;
    DT.Init(Doc.DT.ToString(true));
    DT.Props(2).SetValue(int(Bomb.size()));
    DT.Props(47).SetValue(0);
    TDataTable OutDT, FileDT, SelectionDT;
    EXPECT_THROW(ka::ReadDocument(Assemble(Ori + Bomb, DT, Doc.FileDT), {OutDT, FileDT, SelectionDT},
                                  ka::TDocumentLayout::File),
                 ka::EDocumentFileError);
}

namespace {

// A document with two stickers (rows 0 and 2) around a rectangle (row 1),
// assembled from its blocks so that a test can damage any of them.
struct TStickerDocument {
    TSmallDocument Doc;
    TBitmap32 First = test::Gradient(3, 2);
    TBitmap32 Second = test::Gradient(2, 5);
    QByteArray Front; // the picture blocks, before the sticker blocks
    std::vector<QByteArray> Blocks;

    TStickerDocument()
    {
        Doc.DT.Clear();
        Doc.DT.AddItem(u"1,8"_s);
        Doc.DT.AddItem(u"2,3"_s);
        Doc.DT.AddItem(u"3,8"_s);
        const QByteArray Good = ka::WriteDocument(Doc.Tables(), Doc.OriBmp, {}, Doc.SrcBmp, {First, Second},
                                                  ka::TDocumentLayout::File);
        Front = Good.left(Doc.DT.Props(ka::OriBmpSizeCell).Value() + Doc.DT.Props(ka::SrcBmpSizeCell).Value());
        qsizetype Pos = Front.size();
        for (const int Row : {0, 2}) {
            const int Size = Doc.DT.Items(Row)->Items(ka::StickerSizeColumn).Value();
            Blocks.push_back(Good.mid(Pos, Size));
            Pos += Size;
        }
        Doc.DT.Props(ka::SelectionSizeCell).SetValue(0);
    }

    // The file with the size cells of the two sticker rows as given.
    QByteArray Bytes(const QString& FirstSize, const QString& SecondSize) const
    {
        TDataTable DT;
        DT.Init(Doc.DT.ToString(true));
        DT.Items(0)->Items(ka::StickerSizeColumn).SetText(FirstSize);
        DT.Items(2)->Items(ka::StickerSizeColumn).SetText(SecondSize);
        return Assemble(Front + Blocks[0] + Blocks[1], DT, Doc.FileDT);
    }
    QString Size(int Sticker) const { return QString::number(Blocks[size_t(Sticker)].size()); }
};

} // namespace

TEST(DocumentFile, StickerPicturesComeBackInRowOrder)
{
    const TStickerDocument S;
    TDataTable DT, FileDT, SelectionDT;
    const ka::TDocumentPictures Read =
        ka::ReadDocument(S.Bytes(S.Size(0), S.Size(1)), {DT, FileDT, SelectionDT}, ka::TDocumentLayout::File);
    ASSERT_EQ(Read.StickerImages.size(), 2u);
    EXPECT_TRUE(test::SamePixels(Read.StickerImages[0], S.First));
    EXPECT_TRUE(test::SamePixels(Read.StickerImages[1], S.Second));
}

TEST(DocumentFile, DamagedStickerBlocksAreRefusedAndTheRestKept)
{
    const TStickerDocument S;
    const int First = S.Blocks[0].size();
    // A huge picture in a well-formed block.
    QByteArray Huge = ka::EncodeBmp32WithAlpha(test::Gradient(2, 2));
    qToLittleEndian<std::int32_t>(100'000, Huge.data() + 18);
    qToLittleEndian<std::int32_t>(100'000, Huge.data() + 22);
    const QByteArray HugeBlock = ka::ZlibCompress(Huge);
    TDataTable HugeDT;
    HugeDT.Init(S.Doc.DT.ToString(true));
    HugeDT.Items(0)->Items(ka::StickerSizeColumn).SetValue(int(HugeBlock.size()));
    HugeDT.Items(2)->Items(ka::StickerSizeColumn).SetText(S.Size(1));
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        bool FirstKept, SecondKept;
    } const Cases[] = {
        {"second size past the blocks", S.Bytes(S.Size(0), u"99999"_s), true, false},
        {"first size huge", S.Bytes(u"2147483647"_s, S.Size(1)), false, false},
        {"first size negative", S.Bytes(u"-5"_s, S.Size(1)), false, false},
        {"first size not a number", S.Bytes(u"big"_s, S.Size(1)), false, false},
        {"first size one byte short", S.Bytes(QString::number(First - 1), S.Size(1)), false, false},
        {"first picture above the pixel limit", Assemble(S.Front + HugeBlock + S.Blocks[1], HugeDT, S.Doc.FileDT),
         false, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDataTable DT, FileDT, SelectionDT;
        const ka::TDocumentPictures Read =
            ka::ReadDocument(C.Bytes, {DT, FileDT, SelectionDT}, ka::TDocumentLayout::File);
        EXPECT_TRUE(test::SamePixels(Read.SrcBmp, S.Doc.SrcBmp));
        EXPECT_EQ(DT.ItemCount(), 3);
        ASSERT_EQ(Read.StickerImages.size(), 2u);
        EXPECT_EQ(!Read.StickerImages[0].Empty(), C.FirstKept);
        EXPECT_EQ(!Read.StickerImages[1].Empty(), C.SecondKept);
        if (C.SecondKept) {
            EXPECT_TRUE(test::SamePixels(Read.StickerImages[1], S.Second));
        }
    }
}

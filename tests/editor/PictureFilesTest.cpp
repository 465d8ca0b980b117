// The open pictures and the file commands, headless: a fake host answers
// for the user, pictures and the data folder are temporary.

#include "editor/PictureFiles.h"

#include "settings/Global.h"
#include "settings/LangText.h"
#include "document/ImageDraw.h"
#include "editor/FileTexts.h"
#include "editor/OpenFileStrip.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Stands in for the user and the main window: each call is recorded in a public field, and each
// answer comes from a field the test sets beforehand.
class TFakePictureFilesHost : public TPictureFilesHost {
public:
    void DocumentCreated(TImageDraw&) override {}
    void DocumentGoing() override { ++Going; }
    void DocumentShown(TImageDraw&, const TParkedView& View) override { LastView = View; }
    // RestoreTool records the tool handed back for a switched-to picture; CurrentToolType and
    // CurrentSelectionKind report Tool when a picture is parked.
    void RestoreTool(int ATool, int AKind) override { Restored = {ATool, AKind}; }
    QPointF ViewCenterPoint() const override { return Center; }
    double ViewScale() const override { return Scale; }
    int CurrentToolType() const override { return Tool.first; }
    int CurrentSelectionKind() const override { return Tool.second; }
    void EndEffectDrawing() override {}
    void DropSelectionOrObjectsForFiles(bool) override {}
    void SetPictureCaption(const QString& Name) override { Caption = Name; }
    void ImageSizeChanged() override {}
    void PictureSaved(const QString& FileName) override { Saved << FileName; }

    void Inform(const QString& Text) override { Messages << Text; }
    // Answers are taken from the queue in order; once it is empty each question gets its own
    // default, so a test queues only the answers it cares about.
    TAnswer Ask(const QString& Text, TAskButtons, TAnswer Default) override
    {
        Questions << Text;
        if (Answers.empty())
            return Default;
        const TAnswer A = Answers.front();
        Answers.pop_front();
        return A;
    }
    std::optional<QString> ChooseOpenFile(const QString&) override { return OpenChoice; }
    // Counts save dialogs and records the offered filter and full offered path; an unset
    // SaveChoice acts as a cancelled dialog.
    std::optional<TSaveChoice> ChooseSaveFile(const QString& Folder, const QString& Name, int Filter) override
    {
        ++SaveDialogs;
        OfferedFilters << Filter;
        OfferedPlace = QDir(Folder).filePath(Name);
        return SaveChoice;
    }
    // Each new picture takes the default TNewPicture.
    std::optional<TNewPicture> AskNewPicture() override { return TNewPicture{}; }
    std::optional<TJpgChoice> AskJpgOptions(const TImageDraw&, int Quality) override
    {
        JpgAskedWith << Quality;
        return JpgChoice;
    }
    // 24 by default, so BMP saves go through unless a test resets it.
    std::optional<int> AskBmpBits() override { return BmpBits; }

    int Going = 0;
    TParkedView LastView;
    QPointF Center{10, 20};
    double Scale = 1;
    std::pair<int, int> Tool{2, 0}; // current tool and selection kind
    std::pair<int, int> Restored;
    QString Caption;
    QStringList Saved;
    QStringList Messages;
    QStringList Questions;
    std::deque<TAnswer> Answers;
    std::optional<QString> OpenChoice;
    std::optional<TSaveChoice> SaveChoice;
    int SaveDialogs = 0;
    QList<int> OfferedFilters;
    QString OfferedPlace;
    QList<int> JpgAskedWith;
    std::optional<TJpgChoice> JpgChoice;
    std::optional<int> BmpBits = 24;
};

class PictureFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Both folders must exist before the globals point at Data.
        ASSERT_TRUE(Data.isValid() && Pictures.isValid());
        InitGlobals(QStringLiteral("QuilletFre"), Data.path());
        LangIndex = 2;
        // The open-file list is kept in OpenFile.db under the data folder.
        Files = std::make_unique<TPictureFiles>(Host, ListFile());
    }

    QString ListFile() const { return DataDir + QStringLiteral("OpenFile.db"); }
    QString Path(const QString& Name) const { return Pictures.filePath(Name); }
    // A picture file of one colour.
    QString Picture(const QString& Name, int Width = 8, int Height = 6, QRgb Color = 0xFF3366CC) const
    {
        QImage Image(Width, Height, QImage::Format_ARGB32);
        Image.fill(Color);
        EXPECT_TRUE(Image.save(Path(Name)));
        return Path(Name);
    }
    // Reopens the list as the next start does.
    void Restart()
    {
        // The list is written out first so the new instance reads what this one held.
        Files->SaveList();
        Files = std::make_unique<TPictureFiles>(Host, ListFile());
    }
    // The stored row of an open entry, whose numbered cells the tests inspect.
    TRow& Entry(int Index) const { return Files->List().Row(Index); }
    TImageDraw& Doc() const { return *Files->Document(); }

    QTemporaryDir Data;
    QTemporaryDir Pictures;
    TFakePictureFilesHost Host;
    std::unique_ptr<TPictureFiles> Files;
};

// The smallest BMP header of a picture of that size, without pixels.
QByteArray BmpHeader(int Width, int Height)
{
    // Fields follow the BMP layout, little-endian: file size and pixel offset both 54 since no
    // pixels follow, a 40-byte info header, width, height, one plane and 24 bits per pixel.
    QByteArray B(54, '\0');
    // Writes V into Bytes bytes starting at At, lowest byte first.
    const auto Put = [&B](int At, quint32 V, int Bytes) {
        for (int i = 0; i < Bytes; ++i)
            B[At + i] = char((V >> (8 * i)) & 0xFF);
    };
    B[0] = 'B';
    B[1] = 'M';
    Put(2, 54, 4);
    Put(10, 54, 4);
    Put(14, 40, 4);
    Put(18, quint32(Width), 4);
    Put(22, quint32(Height), 4);
    Put(26, 1, 2);
    Put(28, 24, 2);
    return B;
}

void WriteFile(const QString& Name, const QByteArray& Bytes)
{
    QFile F(Name);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Bytes);
}

QByteArray ReadFile(const QString& Name)
{
    QFile F(Name);
    // A file that cannot be opened reads as empty.
    return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}

void SetModified(const QString& Name, const QDateTime& Time)
{
    QFile F(Name);
    // setFileTime needs the file open, hence ReadWrite.
    ASSERT_TRUE(F.open(QIODevice::ReadWrite));
    ASSERT_TRUE(F.setFileTime(Time, QFileDevice::FileModificationTime));
}

} // namespace

TEST_F(PictureFilesTest, OpeningTheCurrentPictureAgainDoesNothingAndAListedOneIsSwitchedTo)
{
    const QString A = Picture(u"a.png"_s), B = Picture(u"b.png"_s);
    ASSERT_TRUE(Files->OpenImageFile(A));
    ASSERT_TRUE(Files->OpenImageFile(B));
    // B is current; opening it again returns false and keeps the same document object.
    const TImageDraw* Current = Files->Document();
    EXPECT_FALSE(Files->OpenImageFile(B));
    EXPECT_EQ(Files->Document(), Current);

    // A is already listed, so it is switched to rather than added: the count stays 2 and the
    // caption is the bare file name.
    ASSERT_TRUE(Files->OpenImageFile(A));
    EXPECT_EQ(Files->List().Count(), 2);
    EXPECT_EQ(Files->FileName(), A);
    EXPECT_EQ(Files->List().CurrentIndex(), Files->List().IndexOf(A));
    EXPECT_EQ(Host.Caption, u"a.png"_s);
    EXPECT_TRUE(Host.Messages.isEmpty());
}

TEST_F(PictureFilesTest, NewPicturesTakeTheSmallestUnusedNumber)
{
    for (const int Language : {0, 2}) {
        LangIndex = Language;
        Files = std::make_unique<TPictureFiles>(Host, ListFile());
        // The generated name is LangText(1, 1) and the number, with a space between except in
        // language 0.
        const QString Base = LangText(1, 1) + (Language == 0 ? u""_s : u" "_s);
        // An empty name without pixels makes new picture 1; NewPicture then takes 2.
        ASSERT_TRUE(Files->ActivatePicture(QString(), false));
        ASSERT_TRUE(Files->NewPicture());
        EXPECT_EQ(Files->FileName(), Base + u'2');
        // New entries go to index 0.
        EXPECT_TRUE(Files->List().IsNew(0));

        // No answers a save question if one comes; with 1 closed the numbers in use are {2}, so
        // the next new picture is 1 again.
        Host.Answers = {TAnswer::No};
        ASSERT_TRUE(Files->CloseEntry(Files->List().IndexOf(Base + u'1')));
        ASSERT_TRUE(Files->NewPicture());
        EXPECT_EQ(Files->FileName(), Base + u'1') << Language;
    }
}

TEST_F(PictureFilesTest, PictureSizeIsCheckedBeforeDecodingAndARefusedPictureChangesNothing)
{
    const QString A = Picture(u"a.png"_s);
    ASSERT_TRUE(Files->OpenImageFile(A));
    const TImageDraw* Current = Files->Document();
    // 6000 × 5000 = 30,000,000 pixels passes the size check and fails only in decoding, while 6000
    // × 5001 = 30,006,000 is refused from the header alone, with the product in the message.
    struct {
        int Width, Height;
        QString Message;
    } const Cases[] = {
        // Only a header: a decoder would fail, so the size alone refuses it.
        {6000, 5001, LangText(1, 385) + u'\n' + LangText(1, 384) + u" 6000 × 5001 = 30006000."_s},
        // Within the limit, it gets as far as decoding the missing pixels.
        {6000, 5000, u"\"big5000.bmp\"\n"_s + LangText(tx::PictureDamaged).arg(u"BMP"_s)},
    };
    for (const auto& Case : Cases) {
        const QString Big = Path(u"big%1.bmp"_s.arg(Case.Height));
        WriteFile(Big, BmpHeader(Case.Width, Case.Height));
        Host.Messages.clear();
        // Each refusal leaves the current document, its name and the one-entry list untouched.
        EXPECT_FALSE(Files->OpenImageFile(Big));
        EXPECT_EQ(Host.Messages, QStringList{Case.Message});
        EXPECT_EQ(Files->Document(), Current);
        EXPECT_EQ(Files->FileName(), A);
        EXPECT_EQ(Files->List().Count(), 1);
        EXPECT_EQ(Files->List().CurrentIndex(), 0);
    }
}

// A file that is no picture, or a damaged one, was called "empty (its width
// or height is 0)"; now the message says which, with the content's format.
TEST_F(PictureFilesTest, AnUnreadablePictureSaysWhyWithTheFormatOfItsContent)
{
    QImage Jpeg(40, 30, QImage::Format_RGB32);
    Jpeg.fill(0xFF3366CC);
    QByteArray JpegBytes;
    // A real JPEG is encoded in memory so that its first half can be written as a cut file.
    QBuffer Buffer(&JpegBytes);
    Buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Jpeg.save(&Buffer, "JPEG"));
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Message;
    } Cases[] = {
        // The message names the file first.
        {"text.png", "just some text", u"\"text.png\"\n"_s + LangText(tx::PictureOfNoFormat)},
        {"cut.jpg", JpegBytes.left(JpegBytes.size() / 2),
         u"\"cut.jpg\"\n"_s + LangText(tx::PictureDamaged).arg(u"JPEG"_s)},
    };
    // The text file is named .png but its content has no format; the cut file's format is read
    // from its bytes as JPEG.
    for (const auto& Case : Cases) {
        const QString File = Path(QString::fromLatin1(Case.Name));
        WriteFile(File, Case.Bytes);
        Host.Messages.clear();
        EXPECT_FALSE(Files->OpenImageFile(File));
        EXPECT_EQ(Host.Messages, QStringList{Case.Message}) << Case.Name;
    }
}

TEST_F(PictureFilesTest, SaveAsTakesATypedPictureExtensionElseAppendsTheFilterOneAndRefusesAnOpenEntry)
{
    // Filters 1, 2 and 4 write JPEG, PNG and BMP. A typed picture extension, in any case, is kept
    // whatever the filter; anything else gets the filter's extension appended, so c.txt becomes
    // c.txt.png.
    struct {
        QString Name;
        int Filter;
        QString Written;
        QByteArray Format;
    } const Cases[] = {
        {u"a"_s, 1, u"a.jpg"_s, "jpeg"},
        {u"a.JPG"_s, 1, u"a.JPG"_s, "jpeg"},
        {u"b.png"_s, 1, u"b.png"_s, "png"}, // the typed type wins over the filter
        {u"b.jpeg"_s, 2, u"b.jpeg"_s, "jpeg"},
        {u"c.txt"_s, 2, u"c.txt.png"_s, "png"},
        {u"d"_s, 4, u"d.bmp"_s, "bmp"},
    };
    // A JPEG choice is set so JPEG saves are not cancelled at the options question.
    Host.JpgChoice = TJpgChoice{8, false};
    for (const auto& Case : Cases) {
        // Each case saves a fresh new picture, which sits at index 0.
        ASSERT_TRUE(Files->NewPicture());
        Host.SaveChoice = TSaveChoice{Path(Case.Name), Case.Filter};
        ASSERT_TRUE(Files->SaveAs()) << Case.Name.toStdString();
        const QString Written = Path(Case.Written);
        EXPECT_EQ(QImageReader(Written).format(), Case.Format) << Case.Name.toStdString();
        // The document file is the written name plus .qlda, and the entry is no longer new or
        // changed.
        EXPECT_EQ(Doc().Profile(), Written + u".qlda"_s);
        EXPECT_EQ(Files->FileName(), Written);
        EXPECT_EQ(Files->List().FileName(0), Written);
        EXPECT_FALSE(Files->List().IsNew(0));
        EXPECT_FALSE(Doc().Changed());
    }

    // Onto the current picture's own name, or another open one's.
    for (const QString& Taken : {u"d.bmp"_s, u"b.png"_s}) {
        // Saving onto the current picture's own file or another open picture's file is refused
        // with a message quoting the path.
        Host.Messages.clear();
        Host.SaveChoice = TSaveChoice{Path(Taken), Taken.endsWith(u"bmp"_s) ? 4 : 2};
        EXPECT_FALSE(Files->SaveAs());
        ASSERT_EQ(Host.Messages.size(), 1);
        EXPECT_TRUE(Host.Messages[0].startsWith(LangText(1, 174)));
        EXPECT_TRUE(Host.Messages[0].contains(u'"' + Path(Taken) + u'"'));
    }
    // The refusals leave the last saved name current.
    EXPECT_EQ(Files->FileName(), Path(u"d.bmp"_s));
}

TEST_F(PictureFilesTest, SaveAsOffersThePicturesOwnTypeFirst)
{
    // The offered filter follows the picture's type: PNG 2, BMP 4, JPEG 1, and a new picture gets
    // 1.
    struct {
        QString Picture;
        int Offered;
    } const Cases[] = {{u"a.png"_s, 2}, {u"a.bmp"_s, 4}, {u"a.jpg"_s, 1}, {QString(), 1}};
    for (const auto& Case : Cases) {
        if (Case.Picture.isEmpty())
            ASSERT_TRUE(Files->NewPicture());
        else
            ASSERT_TRUE(Files->OpenImageFile(Picture(Case.Picture)));
        Host.OfferedFilters.clear();
        // SaveChoice is still unset, so each dialog is cancelled and SaveAs returns false.
        EXPECT_FALSE(Files->SaveAs()); // cancelled
        EXPECT_EQ(Host.OfferedFilters, QList<int>{Case.Offered}) << Case.Picture.toStdString();
    }

    // "copy.png" typed while the JPEG type is chosen: a PNG, without JPEG options.
    ASSERT_TRUE(Files->OpenImageFile(Path(u"a.png"_s)));
    // The typed .png beats filter 1: a PNG is written, .jpg is not appended and no JPEG options
    // are asked for.
    Host.SaveChoice = TSaveChoice{Path(u"copy.png"_s), 1};
    ASSERT_TRUE(Files->SaveAs());
    EXPECT_EQ(QImageReader(Path(u"copy.png"_s)).format(), "png");
    EXPECT_FALSE(QFile::exists(Path(u"copy.png.jpg"_s)));
    EXPECT_TRUE(Host.JpgAskedWith.isEmpty());
}

TEST_F(PictureFilesTest, OverwritingAFileNeedsAYes)
{
    const QString Existing = Picture(u"e.png"_s, 3, 3);
    const QByteArray Before = ReadFile(Existing);
    // A new picture is 600 × 400, while the existing file is 3 × 3.
    ASSERT_TRUE(Files->NewPicture());
    Host.SaveChoice = TSaveChoice{Existing, 2};
    EXPECT_FALSE(Files->SaveAs()); // the default answer is No
    // The only question is the overwrite one, and the file's bytes stay as they were.
    ASSERT_EQ(Host.Questions, QStringList{LangText(1, 152)});
    EXPECT_EQ(ReadFile(Existing), Before);

    // With Yes queued the file is overwritten with the new picture.
    Host.Answers = {TAnswer::Yes};
    EXPECT_TRUE(Files->SaveAs());
    EXPECT_EQ(QImage(Existing).size(), QSize(600, 400));
}

TEST_F(PictureFilesTest, APictureOfAFormatThatCannotBeWrittenGoesToSaveAs)
{
    // PNG bytes under a name whose format has no writer.
    const QString Odd = Picture(u"odd.png"_s);
    ASSERT_TRUE(QFile::rename(Odd, Path(u"odd.ico"_s)));
    // The file opens from its PNG content despite the .ico name.
    ASSERT_TRUE(Files->OpenImageFile(Path(u"odd.ico"_s)));

    Host.SaveChoice.reset(); // the user cancels the save dialog
    // Save turns into Save As, and cancelling that writes nothing.
    EXPECT_FALSE(Files->Save());
    EXPECT_EQ(Host.SaveDialogs, 1);
    EXPECT_TRUE(Host.Saved.isEmpty());
    // Offered beside the picture under its own name, as a PNG.
    EXPECT_EQ(Host.OfferedPlace, Path(u"odd.png"_s));
    EXPECT_EQ(Host.OfferedFilters.last(), 2);

    // Typing odd with filter 2 gives odd.png, which becomes the picture's name, still 8 × 6.
    Host.SaveChoice = TSaveChoice{Path(u"odd"_s), 2};
    EXPECT_TRUE(Files->Save());
    EXPECT_EQ(Host.Saved, QStringList{Path(u"odd.png"_s)});
    EXPECT_EQ(Files->FileName(), Path(u"odd.png"_s));
    EXPECT_EQ(QImage(Path(u"odd.png"_s)).size(), QSize(8, 6));
}

// A save that fails names the picture, in the user's language, and no
// file the save went through on its way.
TEST_F(PictureFilesTest, AFailedSaveNamesThePicture)
{
    ASSERT_TRUE(Files->OpenImageFile(Picture(u"a.png"_s)));
    // The folder gone does not exist, so the write fails.
    Host.SaveChoice = TSaveChoice{Path(u"gone/b.png"_s), 2};
    Host.Messages.clear();
    EXPECT_FALSE(Files->SaveAs());
    ASSERT_EQ(Host.Messages.size(), 1);
    EXPECT_TRUE(Host.Messages[0].startsWith(LangText(tx::PictureNotSaved).arg(u"b.png"_s) + u"\n\n"_s))
        << qPrintable(Host.Messages[0]);
    EXPECT_FALSE(Host.Messages[0].contains(u".staged"_s)) << qPrintable(Host.Messages[0]);
    // The current name stays a.png after the failure.
    EXPECT_EQ(Files->FileName(), Path(u"a.png"_s));
}

TEST_F(PictureFilesTest, JpegOptionsAreAskedUnlessReusedOrAlwaysQuality9)
{
    ASSERT_TRUE(Files->OpenImageFile(Picture(u"a.jpg"_s)));
    // Row 0 of the picture's FileDT keeps its JPEG choice: cell 10 the quality as text, cell 11
    // the same-next-time flag.
    TRow& Info = *Doc().FileDT().Items(0);
    Host.JpgChoice.reset(); // cancelled: nothing is written
    EXPECT_FALSE(Files->Save());
    EXPECT_TRUE(Host.Saved.isEmpty());

    // Quality 5 with same-next-time is saved into that row.
    Host.JpgChoice = TJpgChoice{5, true};
    EXPECT_TRUE(Files->Save());
    EXPECT_EQ(Info.Items(10).Text(), u"5"_s);
    EXPECT_TRUE(Info.Items(11).AsBool());
    EXPECT_TRUE(Files->Save()); // "same next time": not asked again
    // Both questions offered quality 9; the third save reused the stored choice without asking.
    EXPECT_EQ(Host.JpgAskedWith, (QList<int>{9, 9}));

    ASSERT_TRUE(Files->OpenImageFile(Picture(u"b.jpg"_s)));
    // Setting config cell 48 skips the question for any JPEG: b.jpg is saved at quality 9 and the
    // count of questions stays 2.
    ConfigDT->Items(1)->Items(48).SetAsBool(true);
    EXPECT_TRUE(Files->Save());
    EXPECT_EQ(Doc().FileDT().Items(0)->Items(10).Text(), u"9"_s);
    EXPECT_EQ(Host.JpgAskedWith.size(), 2);
}

TEST_F(PictureFilesTest, BmpDepthIsAskedOnlyWhenUnknownOrSavedAs)
{
    ASSERT_TRUE(Files->OpenImageFile(Picture(u"a.bmp"_s)));
    // An unset BmpBits would cancel any question, so a successful Save proves none was asked.
    Host.BmpBits.reset();
    EXPECT_TRUE(Files->Save()); // its own depth, no question
    // Cell 12 takes the source picture's own depth.
    EXPECT_EQ(Doc().FileDT().Items(0)->Items(12).Value(), Doc().SrcBmpBitsPixelPer());

    // Save As to a BMP asks for the depth; the unset answer cancels, so c.bmp is never written.
    Host.SaveChoice = TSaveChoice{Path(u"c"_s), 4};
    EXPECT_FALSE(Files->SaveAs()); // asked, and cancelled
    EXPECT_FALSE(QFile::exists(Path(u"c.bmp"_s)));
    Host.BmpBits = 8;
    EXPECT_TRUE(Files->SaveAs());
    // With 8 chosen the written file is 8 bits deep.
    EXPECT_EQ(QImage(Path(u"c.bmp"_s)).depth(), 8);
}

TEST_F(PictureFilesTest, TheSaveQuestionCanStopClosing)
{
    const QString A = Picture(u"a.png"_s);
    // The new picture, named with a space and 1 in this language, is marked changed before A is
    // opened.
    ASSERT_TRUE(Files->ActivatePicture(QString(), false));
    Doc().SetChanged(true);
    ASSERT_TRUE(Files->OpenImageFile(A)); // unchanged
    const int NewEntry = Files->List().IndexOf(LangText(1, 1) + u" 1"_s);

    Host.Answers = {TAnswer::Cancel};
    // With two entries only the changed one is asked about, and Cancel stops the whole query.
    EXPECT_FALSE(Files->QuerySaveChanges(true));
    ASSERT_EQ(Host.Questions.size(), 1); // only the changed picture is asked about
    EXPECT_TRUE(Host.Questions[0].contains(u'"' + LangText(1, 1) + u" 1\""_s));

    Host.Answers = {TAnswer::Cancel};
    // Cancel also keeps a single entry open.
    EXPECT_FALSE(Files->CloseEntry(NewEntry));
    EXPECT_EQ(Files->List().Count(), 2);

    // No lets the query go on without saving.
    Host.Answers = {TAnswer::No};
    EXPECT_TRUE(Files->QuerySaveChanges(true));
    Host.Answers = {TAnswer::No};
    // No is queued in case the close asks.
    EXPECT_TRUE(Files->CloseEntry(Files->List().CurrentIndex()));
    EXPECT_EQ(Files->List().Count(), 1);
    EXPECT_EQ(Files->FileName(), A); // the next entry became current
    ASSERT_NE(Files->Document(), nullptr);
}

TEST_F(PictureFilesTest, ANewPictureAsksBeforeClosingOnlyWhenEditedOrPasted)
{
    const QString A = Picture(u"a.png"_s);
    ASSERT_TRUE(Files->NewPicture());
    const QString Untouched = Files->FileName();
    // A new picture starts unchanged.
    EXPECT_FALSE(Doc().Changed());
    // Parked and back, it is still untouched and keeps its own size,
    // whatever the next new picture is to be.
    ConfigDT->Items(1)->Items(0).SetValue(30);
    ASSERT_TRUE(Files->OpenImageFile(A));
    ASSERT_TRUE(Files->SwitchTo(Files->List().IndexOf(Untouched)));
    EXPECT_FALSE(Doc().Changed());
    // Width 600 is the size it was made with, not one taken from the changed cell 0.
    EXPECT_EQ(Doc().SrcBmp().Width(), 600);
    // Closing an untouched new picture asks nothing.
    EXPECT_TRUE(Files->CloseEntry(Files->List().IndexOf(Untouched)));
    EXPECT_TRUE(Host.Questions.isEmpty());

    // The first maker adds pixels whose last flag marks them as pasted; the second edits a new
    // picture. Each must ask once when closed.
    const std::function<void()> Makes[] = {
        [&] { ASSERT_TRUE(Files->ActivatePicture(QString(), false, {TBitmap32(4, 4), {}, true})); },
        [&] {
            ASSERT_TRUE(Files->NewPicture());
            Doc().SetChanged(true);
        },
    };
    for (const auto& Make : Makes) {
        Files->SaveToStream();
        Make();
        Host.Questions.clear();
        // Cancel keeps the entry open; the single question is what is checked.
        Host.Answers = {TAnswer::Cancel};
        EXPECT_FALSE(Files->CloseEntry(Files->List().CurrentIndex()));
        EXPECT_EQ(Host.Questions.size(), 1);
    }
}

TEST_F(PictureFilesTest, ParkingKeepsUnsavedChangesTheHistoryPositionAndTheView)
{
    const QString A = Picture(u"a.png"_s), B = Picture(u"b.png"_s);
    ASSERT_TRUE(Files->OpenImageFile(A));
    const TColor32 Original = Doc().SrcBmp().Pixel(0, 0);
    // Two edits, each saved as an undo step, give a history of three: the opened state plus two.
    for (const TColor32 C : {0xFF112233u, 0xFF445566u}) {
        Doc().SrcBmp().SetPixel(0, 0, C);
        Doc().SetSrcBmpChanged(true);
        Doc().SetChanged(true);
        Doc().SaveUndo();
    }
    Doc().Undo(); // back to the first edit: the second one is redo
    ASSERT_EQ(Doc().UndoIndex(), 1);
    Host.Scale = 2.5;
    Host.Center = {3.4, 4.5}; // rounded halves to even
    // Selection tool with kind 3 is what the host reports when A is parked.
    Host.Tool = {int(TShapeType::shSelection), 3};

    // Opening B parks A with its edits, history, view and tool.
    ASSERT_TRUE(Files->OpenImageFile(B));
    EXPECT_FALSE(Host.LastView.Scale); // never parked: default zoom
    ASSERT_TRUE(Files->SwitchTo(Files->List().IndexOf(A)));
    EXPECT_TRUE(Doc().Changed());
    EXPECT_EQ(Doc().UndoIndex(), 1);
    // The whole history comes back, redo step included.
    EXPECT_EQ(Doc().UndoCount(), 3);
    EXPECT_EQ(Doc().SrcBmp().Pixel(0, 0), 0xFF112233u);
    // The entry's cell 15 is set for a picture parked with changes.
    EXPECT_TRUE(Entry(Files->List().CurrentIndex()).Items(15).AsBool());
    ASSERT_TRUE(Host.LastView.Scale);
    EXPECT_DOUBLE_EQ(*Host.LastView.Scale, 2.5);
    // Centre 3.4, 4.5 comes back as 3, 4.
    EXPECT_EQ(Host.LastView.Center, QPoint(3, 4));
    EXPECT_EQ(Host.Restored, std::make_pair(int(TShapeType::shSelection), 3));

    // Undo still reaches the state A was opened with.
    Doc().Undo();
    EXPECT_EQ(Doc().SrcBmp().Pixel(0, 0), Original);
}

// A capture or the clipboard's picture made current parks the picture
// before it, as New and Open do: its edits, history and mark come back.
TEST_F(PictureFilesTest, APictureMadeFromPixelsParksTheCurrentOneFirst)
{
    const QString A = Picture(u"a.png"_s);
    ASSERT_TRUE(Files->OpenImageFile(A));
    for (const bool FromClipboard : {false, true}) {
        // Each round makes a different edit so the restored pixel shows which state came back.
        const TColor32 Edited = FromClipboard ? 0xFF445566u : 0xFF112233u;
        Doc().SrcBmp().SetPixel(0, 0, Edited);
        Doc().SetSrcBmpChanged(true);
        Doc().SetChanged(true);
        Doc().SaveUndo();
        // Steps counts the history after this round's edit; it must survive the round trip with
        // the last step current.
        const int Steps = Doc().UndoCount();
        // Four green pixels become the current picture; FromClipboard picks between a capture and
        // a paste.
        ASSERT_TRUE(Files->ActivatePicture(QString(), false, {TBitmap32(4, 4, 0xFF00FF00u), {}, FromClipboard}));
        ASSERT_TRUE(Files->SwitchTo(Files->List().IndexOf(A)));
        EXPECT_TRUE(Doc().Changed());
        EXPECT_TRUE(Entry(Files->List().CurrentIndex()).Items(15).AsBool());
        EXPECT_EQ(Doc().UndoCount(), Steps);
        EXPECT_EQ(Doc().UndoIndex(), Steps - 1);
        EXPECT_EQ(Doc().SrcBmp().Pixel(0, 0), Edited);
    }
}

TEST_F(PictureFilesTest, ARestartDropsNewPicturesAndMissingFilesAndForgetsZoomAndChanges)
{
    const QString A = Picture(u"a.png"_s), B = Picture(u"b.png"_s);
    ASSERT_TRUE(Files->OpenImageFile(A));
    // A is changed, B opened, a new picture made current, then B's file removed before the
    // restart.
    Doc().SetChanged(true);
    ASSERT_TRUE(Files->OpenImageFile(B));
    ASSERT_TRUE(Files->NewPicture());
    ASSERT_TRUE(QFile::remove(B));
    Restart();

    // Only A survives: the new picture and the missing B are dropped.
    ASSERT_EQ(Files->List().Count(), 1);
    EXPECT_EQ(Files->List().FileName(0), A);
    // Cells 4, 15 and 17 are cleared and cell 12 is empty after the restart.
    for (const int Cell : {4, 15, 17})
        EXPECT_FALSE(Entry(0).Items(Cell).AsBool()) << Cell;
    EXPECT_EQ(Entry(0).Items(12).Text(), QString());
    ASSERT_TRUE(Files->SwitchTo(0));
    // A's unsaved change is not carried over.
    EXPECT_FALSE(Doc().Changed());
}

TEST_F(PictureFilesTest, ADamagedOrHostileListLoadsWhatCanBeUsed)
{
    // A file that is no table loads as an empty list.
    WriteFile(ListFile(), "not a table");
    Files = std::make_unique<TPictureFiles>(Host, ListFile());
    EXPECT_EQ(Files->List().Count(), 0);

    // Well framed, but with rows nothing wrote: short, relative, not numbers.
    const QString A = Picture(u"a.png"_s);
    // A one-column table written with its verify code, so it is read as well framed.
    TDataTable Hostile(QString(), MakeColumnSet({1}));
    Hostile.SetIsAddVerifyCode(true);
    // A relative path and a folder are dropped; A's row survives although its other cells hold no
    // numbers.
    Hostile.AddItem(u",relative.png"_s);
    Hostile.AddItem(u","_s + A + u",x,y,z,,w,h,,,cx,cy,zz,sk,ui,ch,,cu,ho,tl"_s);
    Hostile.AddItem(u","_s + Pictures.path()); // a folder
    Hostile.SaveAs(ListFile());
    Files = std::make_unique<TPictureFiles>(Host, ListFile());
    ASSERT_EQ(Files->List().Count(), 1);
    EXPECT_EQ(Files->List().FileName(0), A);
    ASSERT_TRUE(Files->SwitchTo(0));
    // The tool cell holds no number, so the arrow tool is restored, and no message is shown.
    EXPECT_EQ(Host.Restored.first, int(TShapeType::shArrow));
    EXPECT_TRUE(Host.Messages.isEmpty());
}

TEST_F(PictureFilesTest, ARefusedFirstPictureStartsWithANewOne)
{
    const QString TooLarge = Path(u"big.bmp"_s);
    // 6000 × 5001 is over the size limit seen above.
    WriteFile(TooLarge, BmpHeader(6000, 5001));
    TRow& S = *ConfigDT->Items(1);
    // Each start builds a fresh instance; a refused first picture leaves one message and new
    // picture 1 current.
    const auto Start = [&](const QStringList& Args) {
        Files = std::make_unique<TPictureFiles>(Host, ListFile());
        Host.Messages.clear();
        Files->FirstPicture(Args);
        ASSERT_NE(Files->Document(), nullptr);
        EXPECT_EQ(Host.Messages.size(), 1);
        EXPECT_EQ(Files->FileName(), LangText(1, 1) + u" 1"_s);
    };
    // A second argument that is a number becomes the called application id.
    Start({TooLarge, u"1"_s});
    EXPECT_EQ(Files->CalledAppId(), 1);

    // The last picture of the list, refused at the next start.
    S.Items(30).SetAsBool(true);
    // Cell 30 on and cell 31 holding the escaped path make the refused file the last picture to
    // reopen.
    S.Items(31).SetText(EscapeText(TooLarge));
    Start({});
}

TEST_F(PictureFilesTest, FirstPictureTakesTheCommandLineThenTheDefaultThenTheLastOne)
{
    const QString A = Picture(u"a.png"_s), B = Picture(u"b,c.png"_s), C = Picture(u"c.png"_s);
    TRow& S = *ConfigDT->Items(1);
    // Cells 30 and 31 choose reopening C; cells 32 and 33 choose the default picture B, whose name
    // holds a comma.
    S.Items(30).SetAsBool(true);
    S.Items(31).SetText(EscapeText(C));
    S.Items(32).SetAsBool(true);
    S.Items(33).SetText(EscapeText(B));
    // A command-line picture wins; a missing one falls back to the default, as no arguments do.
    struct {
        QStringList Args;
        QString Opened;
    } const Cases[] = {{{A, u"x"_s}, A}, {{Path(u"missing.png"_s)}, B}, {{}, B}};
    for (const auto& Case : Cases) {
        Files = std::make_unique<TPictureFiles>(Host, ListFile());
        Files->FirstPicture(Case.Args);
        EXPECT_EQ(Files->FileName(), Case.Opened);
        EXPECT_EQ(Files->CalledAppId(), 0); // "x" is no id
    }
    // With the default off the last picture opens.
    S.Items(32).SetAsBool(false);
    S.Items(31).SetText(EscapeText(C)); // opening B made it the last picture
    Files = std::make_unique<TPictureFiles>(Host, ListFile());
    Files->FirstPicture({});
    EXPECT_EQ(Files->FileName(), C);
}

TEST_F(PictureFilesTest, DroppedFilesNeedAnExactPictureExtensionAndALocalFile)
{
    // These three get bytes that are never read, since their names alone refuse them.
    const QString Photo = Path(u"photo.JPG"_s), Jp = Path(u"z.jp"_s), Text = Path(u"x.txt"_s);
    for (const QString& Other : {Photo, Jp, Text})
        WriteFile(Other, "not looked at");
    const QString Y = Picture(u"y.png"_s);
    // Every format the program opens may be dropped, TIFF included.
    const QString Tiff = Path(u"t.tif"_s);
    ASSERT_TRUE(QImage(Y).save(Tiff, "TIFF"));
    // A folder with a picture's name is refused too.
    ASSERT_TRUE(QDir(Pictures.path()).mkdir(u"folder.png"_s));
    const auto Url = [](const QString& P) { return QUrl::fromLocalFile(P); };
    // The extension must match exactly, so the upper-case .JPG and the partial .jp fail though
    // Save As keeps .JPG; a remote URL and a missing file fail as well, and from a mixed drop only
    // the picture is kept.
    struct {
        QList<QUrl> Dropped;
        QStringList Accepted;
    } const Cases[] = {
        {{Url(Photo)}, {}},
        {{Url(Jp)}, {}},
        {{Url(Text), Url(Y)}, {Y}},
        {{Url(Tiff)}, {Tiff}},
        {{Url(Path(u"folder.png"_s))}, {}},
        {{QUrl(u"https://example.org/y.png"_s)}, {}},
        {{Url(Path(u"gone.png"_s))}, {}},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(TPictureFiles::AcceptedDroppedFiles(Case.Dropped), Case.Accepted);

    // A drop with nothing accepted returns false with one message.
    EXPECT_FALSE(Files->OpenDroppedFiles({Url(Photo)}));
    EXPECT_EQ(Host.Messages, QStringList{LangText(1, 253)});
    // A mixed drop opens only its picture.
    EXPECT_TRUE(Files->OpenDroppedFiles({Url(Text), Url(Y)}));
    EXPECT_EQ(Files->FileName(), Y);
    EXPECT_TRUE(Files->OpenDroppedFiles({Url(Tiff)}));
    EXPECT_EQ(Files->FileName(), Tiff);
}

TEST_F(PictureFilesTest, ADamagedDocumentFileIsKeptAsideAndThePictureOpensWithoutObjects)
{
    const QString A = Picture(u"a.png"_s), B = Picture(u"b.png"_s, 5, 4);
    // The document file is 64 bytes of x, which cannot be read, and a .qlda.old already exists.
    const QByteArray Damaged(64, 'x');
    WriteFile(B + u".qlda"_s, Damaged);
    WriteFile(B + u".qlda.old"_s, "kept from before");
    ASSERT_TRUE(Files->OpenImageFile(A));
    ASSERT_TRUE(Files->OpenImageFile(B));
    ASSERT_EQ(Host.Messages.size(), 1);
    // The damaged file moves to .qlda.old-2 because .qlda.old is taken, and the message names the
    // picture and that file.
    EXPECT_TRUE(Host.Messages[0].startsWith(LangText(1, 9300).arg(u"b.png"_s, u"b.png.qlda.old-2"_s)));
    EXPECT_EQ(Files->FileName(), B);
    EXPECT_EQ(Doc().SrcBmp().Width(), 5);
    // The picture opens at its own 5-pixel width with no objects.
    EXPECT_EQ(Doc().ShapeCount(), 0);
    EXPECT_FALSE(QFile::exists(B + u".qlda"_s));
    EXPECT_EQ(ReadFile(B + u".qlda.old-2"_s), Damaged);
    EXPECT_EQ(ReadFile(B + u".qlda.old"_s), "kept from before");

    // The next save writes a new document and leaves the damaged one be.
    Doc().SetChanged(true);
    // Saving writes a fresh .qlda beside the kept damaged copy.
    ASSERT_TRUE(Files->Save());
    EXPECT_TRUE(QFile::exists(B + u".qlda"_s));
    EXPECT_EQ(ReadFile(B + u".qlda.old-2"_s), Damaged);
}

TEST_F(PictureFilesTest, ADamagedDocumentOfAnUnreadablePictureRefusesIt)
{
    const QString A = Picture(u"a.png"_s), B = Path(u"b.png"_s);
    WriteFile(B, "no picture");
    WriteFile(B + u".qlda"_s, QByteArray(64, 'x'));
    ASSERT_TRUE(Files->OpenImageFile(A));
    const TImageDraw* Current = Files->Document();
    // The open is refused with one message, and the current document and the list stay as they
    // were.
    EXPECT_FALSE(Files->OpenImageFile(B));
    EXPECT_EQ(Host.Messages.size(), 1);
    EXPECT_EQ(Files->Document(), Current);
    EXPECT_EQ(Files->List().IndexOf(B), -1);
    EXPECT_TRUE(QFile::exists(B + u".qlda"_s)); // nothing to open it with: left where it is
}

// A picture saved with its document, then replaced by another program.
TEST_F(PictureFilesTest, APictureChangedAfterItsDocumentAsksWhichToOpen)
{
    const QString A = Picture(u"a.png"_s, 8, 6);
    const QString Document = A + u".qlda"_s;
    ASSERT_TRUE(Files->OpenImageFile(A));
    Doc().SetChanged(true);
    // Saving a changed picture writes its .qlda, whose bytes and time are kept to restore each
    // case.
    ASSERT_TRUE(Files->Save());
    const QByteArray Saved = ReadFile(Document);
    const QDateTime SavedAt = QFileInfo(Document).lastModified();

    // Back as saved: no question.
    Restart();
    // Unchanged since the save, the picture opens without a question.
    ASSERT_TRUE(Files->OpenImageFile(A));
    EXPECT_TRUE(Host.Questions.isEmpty());

    // Each case replaces the picture with a green one of another size or a later time. Yes opens
    // the picture as it now is, No opens the saved state at 8 × 6, Cancel opens nothing; the same
    // size an hour newer still asks.
    struct {
        QSize Replaced;
        qint64 NewerBySeconds;
        TAnswer Answer;
        QSize Opened; // empty: nothing opens
    } const Cases[] = {
        {{10, 4}, 0, TAnswer::Yes, {10, 4}},
        {{10, 4}, 0, TAnswer::No, {8, 6}},
        {{10, 4}, 0, TAnswer::Cancel, {}},
        {{8, 6}, 3600, TAnswer::Yes, {8, 6}}, // same size, but newer
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.NewerBySeconds);
        Restart();
        // Every case starts from the saved document, its old timestamp and no aside copy.
        QFile::remove(A + u".qlda.old"_s);
        WriteFile(Document, Saved);
        SetModified(Document, SavedAt);
        Picture(u"a.png"_s, Case.Replaced.width(), Case.Replaced.height(), 0xFF00FF00);
        SetModified(A, SavedAt.addSecs(Case.NewerBySeconds));
        Host.Questions.clear();
        Host.Answers = {Case.Answer};

        // The question names the picture and the .qlda.old file the document would go to.
        EXPECT_EQ(Files->OpenImageFile(A), !Case.Opened.isEmpty());
        ASSERT_EQ(Host.Questions.size(), 1);
        EXPECT_EQ(Host.Questions[0], LangText(1, 9301).arg(u"a.png"_s, u"a.png.qlda.old"_s));
        if (Case.Opened.isEmpty()) {
            EXPECT_EQ(Files->Document(), nullptr);
        } else {
            EXPECT_EQ(QSize(Doc().SrcBmp().Width(), Doc().SrcBmp().Height()), Case.Opened);
        }
        // Only the picture as it is now puts the document aside, whole.
        const bool Aside = Case.Answer == TAnswer::Yes;
        // Only Yes moves the document to .qlda.old whole; in every case the picture file stays as
        // replaced.
        EXPECT_EQ(QFile::exists(Document), !Aside);
        EXPECT_EQ(ReadFile(Aside ? A + u".qlda.old"_s : Document), Saved);
        EXPECT_EQ(QImage(A).size(), Case.Replaced);
    }
}

TEST_F(PictureFilesTest, AHandedOverPictureOpensOnlyFromAnAbsolutePath)
{
    const QString A = Picture(u"a.png"_s);
    // A bare file name is refused.
    EXPECT_FALSE(Files->OpenHandedOver(u"a.png"_s, 2));
    EXPECT_TRUE(Files->OpenHandedOver(A, 2));
    EXPECT_EQ(Files->CalledAppId(), 2);
    // Handing over the current picture again still succeeds and takes the new id.
    EXPECT_TRUE(Files->OpenHandedOver(A, 1)); // already current
    EXPECT_EQ(Files->CalledAppId(), 1);
}

TEST_F(PictureFilesTest, ClosingTheCurrentEntryShowsTheOneAfterItOrBeforeItWhenLast)
{
    const QString A = Picture(u"a.png"_s), B = Picture(u"b.png"_s), C = Picture(u"c.png"_s);
    for (const QString& P : {A, B, C})
        ASSERT_TRUE(Files->OpenImageFile(P));
    // Newest first: c, b, a.
    ASSERT_TRUE(Files->SwitchTo(1));
    // Closing b at index 1 shows a, which moved up to index 1.
    ASSERT_TRUE(Files->CloseEntry(1));
    EXPECT_EQ(Files->FileName(), A);
    EXPECT_EQ(Files->List().CurrentIndex(), 1);
    // a is now last, so closing it shows the entry before it, c.
    ASSERT_TRUE(Files->CloseEntry(1));
    EXPECT_EQ(Files->FileName(), C);
    EXPECT_EQ(Files->List().Count(), 1);
}

TEST_F(PictureFilesTest, ReorderingMovesAnEntryWithWhatItKeeps)
{
    const QString A = Picture(u"a.png"_s), B = Picture(u"b.png"_s), C = Picture(u"c.png"_s);
    for (const QString& P : {A, B, C})
        ASSERT_TRUE(Files->OpenImageFile(P));
    ASSERT_TRUE(Files->SwitchTo(2)); // a, parking c
    Doc().SetChanged(true);
    ASSERT_TRUE(Files->SwitchTo(0)); // c, parking a with its change
    // a moves from index 2 to 0: the list becomes a, c, b, the current index follows c to 1 and
    // a's parked stream moves with it.
    ASSERT_TRUE(Files->MoveEntry(2, 0));
    EXPECT_EQ(Files->List().FileName(0), A);
    EXPECT_EQ(Files->List().FileName(1), C);
    EXPECT_EQ(Files->List().CurrentIndex(), 1);
    EXPECT_FALSE(Files->List().Parked(0).Stream.isEmpty());
    // 3 is past the end of a three-entry list, so the move is refused.
    EXPECT_FALSE(Files->MoveEntry(0, 3));
    ASSERT_TRUE(Files->SwitchTo(0));
    // a's change comes back from its parked state.
    EXPECT_TRUE(Doc().Changed());
}

TEST_F(PictureFilesTest, DeletingRemovesTheFilesOfAPictureButNeverAFileNamedLikeANewOne)
{
    // A file in the working folder that carries the generated name.
    const QString Before = QDir::currentPath();
    // The working folder is the pictures folder, so the generated name, read as a relative path,
    // resolves there too.
    ASSERT_TRUE(QDir::setCurrent(Pictures.path()));
    const QString NewName = LangText(1, 1) + u" 1"_s;
    // A 3 × 3 PNG under the exact generated name.
    QImage(3, 3, QImage::Format_ARGB32).save(Path(NewName), "PNG");
    const QString A = Picture(u"a.png"_s);
    ASSERT_TRUE(Files->OpenImageFile(A));
    WriteFile(A + u".qlda"_s, "document");
    // An empty name makes a new picture, which takes the generated name.
    ASSERT_TRUE(Files->ActivatePicture(QString(), false));
    EXPECT_EQ(Files->FileName(), NewName);
    EXPECT_EQ(Doc().Width(), 600); // the new-picture size, not the file's

    Host.Answers = {TAnswer::No};
    // Deleting asks first, and No keeps everything.
    EXPECT_FALSE(Files->DeleteEntry(0));
    Host.Answers = {TAnswer::Yes};
    EXPECT_TRUE(Files->DeleteEntry(0));
    // Deleting the new picture leaves the file that only shares its name.
    EXPECT_TRUE(QFileInfo::exists(Path(NewName)));
    EXPECT_EQ(Files->FileName(), A); // the next entry is current

    Host.Answers = {TAnswer::Yes};
    // Deleting A removes the picture and its .qlda; with the list then empty a new picture is made
    // current.
    EXPECT_TRUE(Files->DeleteEntry(0));
    EXPECT_FALSE(QFileInfo::exists(A));
    EXPECT_FALSE(QFileInfo::exists(A + u".qlda"_s));
    EXPECT_TRUE(Files->List().IsNew(Files->List().CurrentIndex())); // a new picture takes over
    QDir::setCurrent(Before);
}

TEST_F(PictureFilesTest, SavingOverAFileAnotherProgramChangedAsksFirst)
{
    const QString A = Picture(u"a.png"_s);
    ASSERT_TRUE(Files->OpenImageFile(A));
    Doc().SetChanged(true);
    // Opening a new picture parks A with its change.
    ASSERT_TRUE(Files->NewPicture()); // parks it with its change
    // Another program writes the file meanwhile.
    Picture(u"a.png"_s, 8, 6, 0xFF00FF00);
    // An hour ahead, so the file is newer than anything the program wrote.
    SetModified(A, QDateTime::currentDateTime().addSecs(3600));
    ASSERT_TRUE(Files->SwitchTo(Files->List().IndexOf(A)));

    Host.Answers = {TAnswer::No};
    // Save asks because the file changed underneath; No keeps the other program's green pixels.
    EXPECT_FALSE(Files->Save());
    ASSERT_EQ(Host.Questions.size(), 1);
    EXPECT_TRUE(Host.Questions[0].contains(u"a.png"_s));
    EXPECT_EQ(QImage(A).pixel(0, 0), 0xFF00FF00u);

    Host.Answers = {TAnswer::Yes};
    // Yes writes A's own colour over it.
    EXPECT_TRUE(Files->Save());
    EXPECT_EQ(QImage(A).pixel(0, 0), 0xFF3366CCu);
    // What it wrote itself it overwrites without asking.
    Host.Questions.clear();
    EXPECT_TRUE(Files->Save());
    EXPECT_TRUE(Host.Questions.isEmpty());
}

TEST_F(PictureFilesTest, TheOriginalIsExportedOrReplacedOnlyWithADocumentFile)
{
    const QString A = Picture(u"a.png"_s);
    ASSERT_TRUE(Files->OpenImageFile(A));
    EXPECT_FALSE(Files->HasOriginalCommands()); // no document file yet
    EXPECT_FALSE(Files->ExportOriginal());
    // The picture is edited to green and saved, which writes the document file.
    Doc().SrcBmp().Clear(0xFF00FF00);
    Doc().SetChanged(true);
    ASSERT_TRUE(Files->Save());
    ASSERT_TRUE(Files->HasOriginalCommands());

    // The extension rule of Save As; the picture's own file is refused.
    Host.SaveChoice = TSaveChoice{Path(u"orig"_s), 2};
    // orig with filter 2 becomes orig.png by the Save As rule.
    ASSERT_TRUE(Files->ExportOriginal());
    EXPECT_EQ(QImage(Path(u"orig.png"_s)).pixel(0, 0), 0xFF3366CCu); // the original, not the edit
    Host.SaveChoice = TSaveChoice{A, 2};
    // Exporting onto A itself is refused with a message.
    EXPECT_FALSE(Files->ExportOriginal());
    EXPECT_EQ(Host.Messages.size(), 1);

    Host.Answers = {TAnswer::No};
    // Replacing asks first; after Yes the original takes the edited green.
    EXPECT_FALSE(Files->ReplaceOriginal());
    Host.Answers = {TAnswer::Yes};
    ASSERT_TRUE(Files->ReplaceOriginal());
    EXPECT_EQ(Doc().OriBmp().Pixel(0, 0), 0xFF00FF00u);
}

// The strip's mouse handling on real widgets (offscreen).
class OpenFileStripTest : public PictureFilesTest {
protected:
    void SetUp() override
    {
        PictureFilesTest::SetUp();
        // The strip runs each command at once and gets true from its predicate; list changes reach
        // it through OnListChanged.
        Strip = std::make_unique<TOpenFileStrip>(
            *Files, [](const std::function<void()>& Command) { Command(); }, [] { return true; }, nullptr);
        Files->OnListChanged = [this] { Strip->ListChanged(); };
        Strip->resize(600, strip::CollapsedHeight);
        Strip->show();
    }
    // Strip is destroyed before Files, a base-class member, so the callback that reaches it is
    // cleared first.
    void TearDown() override { Files->OnListChanged = nullptr; }
    void Mouse(QEvent::Type Type, QPoint Pos, Qt::MouseButton Button = Qt::LeftButton)
    {
        // A release holds no buttons; a move names no button of its own but holds Button, which
        // makes it a drag; presses and double clicks name Button.
        const Qt::MouseButtons Held = Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button);
        QMouseEvent Event(Type, Pos, Strip->Canvas()->mapToGlobal(Pos), Type == QEvent::MouseMove ? Qt::NoButton : Button,
                          Held, Qt::NoModifier);
        QApplication::sendEvent(Strip->Canvas(), &Event);
    }
    // Points are taken from the strip's box layout; the close icon is hit 78, 6 from a box's
    // top-left.
    QPoint Centre(int Box) const { return strip::BoxRect(Box, 6, 0).center(); }
    QPoint CloseIcon(int Box) const { return strip::BoxRect(Box, 6, 0).topLeft() + QPoint(78, 6); }
    QStringList Names() const
    {
        QStringList N;
        for (int i = 0; i < Files->List().Count(); ++i)
            N << QFileInfo(Files->List().FileName(i)).fileName();
        return N;
    }
    std::unique_ptr<TOpenFileStrip> Strip;
};

TEST_F(OpenFileStripTest, ADragReordersAClickSwitchesAndTheCloseIconCloses)
{
    for (const QString& Name : {u"a.png"_s, u"b.png"_s, u"c.png"_s})
        ASSERT_TRUE(Files->OpenImageFile(Picture(Name)));
    ASSERT_EQ(Names(), (QStringList{u"c.png"_s, u"b.png"_s, u"a.png"_s}));

    // c onto the right half of b.
    Mouse(QEvent::MouseButtonPress, Centre(0));
    // The first move starts the drag away from the press; the second ends over the right half of
    // b.
    Mouse(QEvent::MouseMove, Centre(0) + QPoint(30, 0));
    Mouse(QEvent::MouseMove, Centre(1) + QPoint(20, 0));
    Mouse(QEvent::MouseButtonRelease, Centre(1) + QPoint(20, 0));
    EXPECT_EQ(Names(), (QStringList{u"b.png"_s, u"c.png"_s, u"a.png"_s}));
    // Reordering keeps c current.
    EXPECT_EQ(Files->FileName(), Path(u"c.png"_s));

    // A click switches; one right after a double click does nothing.
    Mouse(QEvent::MouseButtonPress, Centre(2));
    // A plain click on a switches to it.
    Mouse(QEvent::MouseButtonRelease, Centre(2));
    EXPECT_EQ(Files->FileName(), Path(u"a.png"_s));
    Mouse(QEvent::MouseButtonDblClick, Centre(2));
    Mouse(QEvent::MouseButtonPress, Centre(0));
    Mouse(QEvent::MouseButtonRelease, Centre(0));
    EXPECT_EQ(Files->FileName(), Path(u"a.png"_s));

    // The close icon closes that entry; with one left it does nothing.
    Mouse(QEvent::MouseButtonPress, CloseIcon(0));
    // The close icon of b, now first, closes b.
    EXPECT_EQ(Names(), (QStringList{u"c.png"_s, u"a.png"_s}));
    Mouse(QEvent::MouseButtonPress, CloseIcon(0));
    Mouse(QEvent::MouseButtonPress, CloseIcon(0));
    // Two more presses close c and then leave the last entry alone.
    EXPECT_EQ(Names(), (QStringList{u"a.png"_s}));
}

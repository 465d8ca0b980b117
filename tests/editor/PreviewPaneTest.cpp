// The pane of effect previews: its worker renders each item once per
// picture, drops late results of an older picture, survives being closed
// while it renders, and a click on a preview runs the effect as one step.

#include "editor/ImageEditorForm.h"
#include "editor/PictureFiles.h"
#include "editor/FrameTexts.h"
#include "editor/ImageFramesDialog.h"
#include "editor/PreviewPane.h"

#include "settings/Global.h"
#include "document/ImageDraw.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ka::BlueOf;
using ka::GreenOf;
using ka::RedOf;

namespace {

// Id is the mode's integer value, so two items of the same mode share an Id. Tab defaults to 0.
TPreviewQueue::TItem EffectItem(TEffectMode Mode, int Tab = 0)
{
    TPreviewQueue::TItem Item;
    Item.Tab = Tab;
    Item.Id = int(Mode);
    Item.Job.Mode = Mode;
    return Item;
}

// Processes events while polling AllDone for up to ten seconds. It returns false on timeout, and
// the callers turn that into a failed assertion.
bool WaitAllDone(const TPreviewQueue& Queue)
{
    return QTest::qWaitFor([&] { return Queue.AllDone(); }, 10000);
}

// Three items are given, two of them sharing an Id, and exactly three PreviewReady signals are
// expected.
TEST(PreviewQueue, RendersEveryItemOnceEvenWithRepeatedModes)
{
    TPreviewQueue Queue;
    QSignalSpy Ready(&Queue, &TPreviewQueue::PreviewReady);
    // The same effect twice, and a tab not shown: each gets its preview once.
    Queue.SetItems({EffectItem(TEffectMode::emInvert), EffectItem(TEffectMode::emInvert),
                    EffectItem(TEffectMode::emGrayscale, 1)},
                   78, 78);
    Queue.SetPicture(TBitmap32(8, 6, 0xFF102030));
    ASSERT_TRUE(WaitAllDone(Queue));
    // Waiting 50 ms after AllDone lets any late or duplicate signal arrive before the count is
    // checked.
    QTest::qWait(50); // nothing more comes
    EXPECT_EQ(Ready.count(), 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Queue.Preview(i).Pixel(0, 0), 0xFFEFDFCFu) << i;
    // The item on tab 1 is rendered too, and an 8-pixel-wide picture keeps its width under the 78
    // by 78 size arguments.
    EXPECT_EQ(Queue.Preview(2).Width(), 8);
}

// The two SetPicture calls come back to back, so the black picture's job may still be out when the
// white one arrives.
TEST(PreviewQueue, DropsTheLateResultOfThePreviousPicture)
{
    TPreviewQueue Queue;
    Queue.SetItems({EffectItem(TEffectMode::emInvert)}, 78, 78);
    QSignalSpy Ready(&Queue, &TPreviewQueue::PreviewReady);
    // The first picture's job is out when the second picture comes.
    Queue.SetPicture(TBitmap32(4, 4, 0xFF000000));
    Queue.SetPicture(TBitmap32(4, 4, 0xFFFFFFFF));
    ASSERT_TRUE(WaitAllDone(Queue));
    QTest::qWait(50);
    EXPECT_EQ(Ready.count(), 1);
    // The white picture inverted gives 0xFF000000. A result from the black picture would have been
    // 0xFFFFFFFF, so this value shows the older result was dropped.
    EXPECT_EQ(Queue.Preview(0).Pixel(0, 0), 0xFF000000u);
}

TEST(PreviewQueue, ClosesWhileAPreviewIsBeingMade)
{
    auto Queue = std::make_unique<TPreviewQueue>();
    Queue->SetItems({EffectItem(TEffectMode::emBlur), EffectItem(TEffectMode::emSoften)}, 78, 78);
    // A 1200 by 900 picture with blur and soften keeps the worker busy long enough for the queue
    // to be destroyed mid-job.
    Queue->SetPicture(TBitmap32(1200, 900, 0xFF336699));
    // AllDone is false straight after SetPicture, which shows the rendering happens outside this
    // call.
    ASSERT_FALSE(Queue->AllDone()) << "no job was out when the queue closed";
    Queue.reset(); // waits for the job in hand; no result arrives afterwards
    QTest::qWait(50);
    // The late result went with the queue: a new queue works as before.
    TPreviewQueue Next;
    Next.SetItems({EffectItem(TEffectMode::emInvert)}, 78, 78);
    Next.SetPicture(TBitmap32(4, 4, 0xFF000000));
    ASSERT_TRUE(WaitAllDone(Next));
    // Black inverted gives white, so the new queue renders normally.
    EXPECT_EQ(Next.Preview(0).Pixel(0, 0), 0xFFFFFFFFu);
}

// Data is the only member and is built before the constructor body runs, so InitGlobals receives
// an existing directory path.
struct TFreshGlobals {
    QTemporaryDir Data;
    TFreshGlobals() { InitGlobals(u"QuilletPane"_s, Data.path()); }
};

class PreviewPaneWindowTest : public testing::Test {
protected:
    // Writes a 60 by 40 single-colour picture into the fixture's temporary directory. EXPECT is
    // used rather than ASSERT because gtest's fatal assertions cannot sit in a function that
    // returns a value.
    QString MakePicture(const QString& Name, QColor Color)
    {
        const QString Path = Globals.Data.filePath(Name);
        QImage Image(60, 40, QImage::Format_RGB32);
        Image.fill(Color);
        EXPECT_TRUE(Image.save(Path));
        return Path;
    }

    // The window is shown and exposed before the picture is opened. Every test then relies on a
    // document and a preview pane existing.
    void SetUp() override
    {
        Window.resize(1000, 700);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Window.OpenFirstPicture({MakePicture(u"a.png"_s, QColor(200, 40, 40))});
        ASSERT_NE(Window.Document(), nullptr);
        ASSERT_NE(Window.PreviewPane(), nullptr);
    }

    // Members are constructed in declaration order, so the globals are initialised before the
    // editor window is built.
    TFreshGlobals Globals;
    TfrmImageEditor Window;
};

TEST_F(PreviewPaneWindowTest, ShowsTheBuiltInEffectsWithoutAPackage)
{
    TPreviewQueue& Queue = Window.PreviewPane()->Queue();
    // With no effects package present, the pane lists its 24 built-in entries.
    EXPECT_EQ(Queue.Count(), 24);
    ASSERT_TRUE(WaitAllDone(Queue));
    for (int i = 0; i < Queue.Count(); ++i)
        EXPECT_FALSE(Queue.Preview(i).Empty()) << i;
}

TEST_F(PreviewPaneWindowTest, AnotherPictureRendersThePreviewsOnce)
{
    TPreviewQueue& Queue = Window.PreviewPane()->Queue();
    ASSERT_TRUE(WaitAllDone(Queue));
    // The spy is attached only after the first picture's previews finish, so it counts only the
    // work done for the second picture.
    QSignalSpy Ready(&Queue, &TPreviewQueue::PreviewReady);
    ASSERT_TRUE(Window.Files().OpenImageFile(MakePicture(u"b.png"_s, QColor(20, 200, 40))));
    ASSERT_TRUE(WaitAllDone(Queue));
    QTest::qWait(50);
    // Each item is rendered exactly once for the new picture.
    EXPECT_EQ(Ready.count(), Queue.Count());
}

TEST_F(PreviewPaneWindowTest, GrayscaleAndInvertApplyAtOnceAsOneStepEach)
{
    TDataTable Catalogue;
    // The text of property 2 becomes the tab caption through CatalogueTabs(Catalogue, 2).
    Catalogue.Props(2).SetText(u"Colour"_s);
    // Cells 1 tab, 4 caption, 5 effect.
    Catalogue.AddItem(u"0,0,,,Gray,5"_s);
    Catalogue.AddItem(u"0,0,,,Invert,6"_s);
    TPreviewPane& Pane = *Window.PreviewPane();
    Pane.SetItems(CatalogueEntries(Catalogue, 4, true), CatalogueTabs(Catalogue, 2), true, TPreviewPane::ThumbWidth);
    TImageDraw& Doc = *Window.Document();
    const int Steps = Doc.UndoCount();

    // The click changes the document at once, with no wait for the queue, and greyscale leaves all
    // three channels equal.
    Pane.ClickItem(0);
    const TColor32 Gray = Doc.SrcBmp().Pixel(5, 5);
    EXPECT_EQ(RedOf(Gray), GreenOf(Gray));
    EXPECT_EQ(GreenOf(Gray), BlueOf(Gray));
    EXPECT_EQ(Doc.UndoCount(), Steps + 1);

    Pane.ClickItem(1);
    // Inverting the grey pixel turns red r into 255 − r.
    EXPECT_EQ(RedOf(Doc.SrcBmp().Pixel(5, 5)), 255 - RedOf(Gray));
    EXPECT_EQ(Doc.UndoCount(), Steps + 2);
    // Waits for the queue so that no preview render is still running when the window is torn down.
    ASSERT_TRUE(WaitAllDone(Pane.Queue()));
}

// The pane's switch between effects and frames (the toolbar has an
// "Effects" menu of its own).
QToolButton* SwitchButton(TfrmImageEditor& Window, TTextId Text)
{
    // Matches tool buttons by their localised caption under the pane's parent, and returns nullptr
    // when none matches; callers assert on the result.
    for (QToolButton* Button : Window.PreviewPane()->parentWidget()->findChildren<QToolButton*>())
        if (Button->text() == LangText(Text))
            return Button;
    return nullptr;
}

TEST_F(PreviewPaneWindowTest, TheStatusLineButtonShowsAndHidesThePaneAndKeepsTheChoice)
{
    auto* Button = Window.findChild<QToolButton*>(u"sbShowRight"_s);
    ASSERT_NE(Button, nullptr);
    EXPECT_TRUE(Button->isChecked());
    EXPECT_TRUE(Window.PreviewPane()->isVisible());
    Button->click();
    EXPECT_FALSE(Window.PreviewPane()->isVisible());
    // The choice is stored in cell 46 of config row 1. It is read with the opposite default each
    // time, so the fallback value alone could never satisfy the check.
    EXPECT_FALSE(ka::ReadBoolCell(*ConfigDT->Items(1), 46, true));
    Button->click();
    EXPECT_TRUE(Window.PreviewPane()->isVisible());
    EXPECT_TRUE(ka::ReadBoolCell(*ConfigDT->Items(1), 46, false));
    ASSERT_TRUE(WaitAllDone(Window.PreviewPane()->Queue()));
}

// Traced: Effects is left on tab 2, and Frames opens on tab 0 the first time. Frames is then set
// to tab 1, Effects comes back on 2 and Frames on 1.
TEST_F(PreviewPaneWindowTest, EachListComesBackOnTheTabItShowedLast)
{
    TPreviewPane& Pane = *Window.PreviewPane();
    QToolButton* Effects = SwitchButton(Window, tx::PaneEffects);
    QToolButton* Frames = SwitchButton(Window, tx::PaneFrames);
    ASSERT_TRUE(Effects && Frames);
    Pane.SetShownTab(2);
    Frames->click();
    EXPECT_EQ(Pane.ShownTab(), 0);
    Pane.SetShownTab(1);
    Effects->click();
    EXPECT_EQ(Pane.ShownTab(), 2);
    Frames->click();
    EXPECT_EQ(Pane.ShownTab(), 1);
    ASSERT_TRUE(WaitAllDone(Pane.Queue()));
}

TEST_F(PreviewPaneWindowTest, APatternFrameFromThePaneIsOneStepAndCancelKeepsItsLayers)
{
    QToolButton* Frames = SwitchButton(Window, tx::PaneFrames);
    ASSERT_NE(Frames, nullptr);
    Frames->click();
    auto Layers = std::make_shared<TDataTable>();
    // One solid layer: cells 0 in use, 1 solid, 2 colour, 10 to 13 the widths.
    Layers->AddItem(u"-1,-1,255,,,0,1,,,,4,4,4,4"_s);
    TPreviewPane::TEntry Entry;
    Entry.Item.Tab = 2;
    Entry.Item.Id = 1;
    Entry.Item.Job.FromPicture = false;
    Entry.Item.Pattern = Layers;
    TPreviewPane& Pane = *Window.PreviewPane();
    std::vector<TPreviewPane::TEntry> Entries;
    Entries.push_back(Entry);
    // The pane gets one frame entry on a single "Pattern" tab, and 71 is the thumbnail width
    // passed in.
    Pane.SetItems(std::move(Entries), {u"Pattern"_s}, true, 71);
    TImageDraw& Doc = *Window.Document();
    const int Steps = Doc.UndoCount();

    // The dialog's inner row is layer 0: 6 pixels all round, then cancelled.
    const auto Answer = [](int Inner, bool Ok) {
        QTimer::singleShot(0, [Inner, Ok] {
            auto* Dialog = dynamic_cast<TImageFramesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            Dialog->SetValue(2, Inner);
            Ok ? Dialog->accept() : Dialog->reject();
        });
    };
    Answer(6, false);
    Pane.ClickItem(0);
    // Cancel leaves the picture 60 wide, makes no history step and leaves the layer's first width
    // at "4".
    EXPECT_EQ(Doc.SrcBmp().Width(), 60);
    EXPECT_EQ(Doc.UndoCount(), Steps);
    EXPECT_EQ(Layers->Items(0)->Items(10).Text(), u"4"_s);

    Answer(6, true);
    Pane.ClickItem(0);
    // Traced: 60 + 2 × 6 = 72 and 40 + 2 × 6 = 52, so the accepted value of 6 applies to all four
    // sides.
    EXPECT_EQ(Doc.SrcBmp().Width(), 72);
    EXPECT_EQ(Doc.SrcBmp().Height(), 52);
    EXPECT_EQ(Doc.SrcBmp().Pixel(0, 0), 0xFFFF0000);
    EXPECT_EQ(Doc.UndoCount(), Steps + 1);
    // The width cell keeps the accepted 6 in place of the original 4.
    EXPECT_EQ(Layers->Items(0)->Items(13).Text(), u"6"_s); // kept for the next opening
    ASSERT_TRUE(WaitAllDone(Pane.Queue()));
}

} // namespace

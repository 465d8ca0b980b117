// The main window driven by the mouse and keys on the offscreen platform:
// each object tool makes its kind, small drags make nothing, objects are
// selected, moved, nudged, deleted and brought back, the zoom controls
// follow, and closing asks about unsaved changes.

#include "editor/ImageEditorForm.h"

#include "editor/EditorTexts.h"
#include "editor/PictureView.h"
#include "editor/TextPanel.h"
#include "editor/ToolPanels.h"

#include "app/Global.h"
#include "document/ImageDraw.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

struct TFreshGlobals {
    QTemporaryDir Data;
    TFreshGlobals() { InitGlobals(u"QuilletFre"_s, Data.path()); }
};

class ImageEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        Picture = Globals.Data.filePath(u"shot.png"_s);
        QImage Image(400, 300, QImage::Format_RGB32);
        Image.fill(QColor(200, 210, 220));
        ASSERT_TRUE(Image.save(Picture));
        Window.resize(1000, 700);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Window.OpenFirstPicture({Picture});
        ASSERT_NE(Doc(), nullptr);
        ASSERT_EQ(Doc()->FileName(), Picture);
    }

    TImageDraw* Doc() const { return Window.Document(); }
    QWidget* Port() const { return Window.View()->viewport(); }
    QPoint ViewOf(QPoint PicturePoint) const
    {
        const ka::TViewPlacement Place = Window.View()->Placement();
        return Place.Offset + QPoint(qRound(PicturePoint.x() * Place.Scale), qRound(PicturePoint.y() * Place.Scale));
    }
    void ChooseTool(TShapeType Tool)
    {
        QToolButton* Button = Window.ToolPanels()->ButtonOf(TToolGroup::tgShape, int(Tool));
        ASSERT_NE(Button, nullptr);
        ASSERT_TRUE(Button->isEnabled());
        Button->click();
        ASSERT_EQ(Window.CurrentTool(), Tool);
    }
    // A left drag between two picture points, through a point between.
    void Drag(QPoint From, QPoint To, Qt::KeyboardModifiers Keys = {})
    {
        QTest::mousePress(Port(), Qt::LeftButton, Keys, ViewOf(From));
        QTest::mouseMove(Port(), ViewOf((From + To) / 2));
        QTest::mouseMove(Port(), ViewOf(To));
        QTest::mouseRelease(Port(), Qt::LeftButton, Keys, ViewOf(To));
    }
    void Click(QPoint At) { QTest::mouseClick(Port(), Qt::LeftButton, {}, ViewOf(At)); }
    void Key(int K, Qt::KeyboardModifiers Keys = {}) { QTest::keyClick(Port(), Qt::Key(K), Keys); }
    const TImgShape& ShapeAt(int Row) const { return *ka::ShapeOf(*Doc()->DT().Items(Row)); }
    // The text of the status line's label with that hint.
    QString StatusText(TTextId Hint) const
    {
        for (const QLabel* Label : Window.findChildren<QLabel*>())
            if (Label->toolTip() == LangText(Hint))
                return Label->text();
        ADD_FAILURE() << "no status label " << Hint.Index;
        return {};
    }
    QToolButton* FindButton(const QString& Text) const
    {
        for (QToolButton* Button : Window.findChildren<QToolButton*>())
            if (Button->text() == Text && Button->menu())
                return Button;
        return nullptr;
    }
    // Clicks Button of the message box the next command shows.
    static void AnswerNextBox(QMessageBox::StandardButton Button)
    {
        QTimer::singleShot(0, [Button] {
            auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(Box, nullptr);
            Box->button(Button)->click();
        });
    }

    TFreshGlobals Globals;
    QString Picture;
    TfrmImageEditor Window;
};

TEST_F(ImageEditorTest, EachObjectToolMakesItsKindAndOneStep)
{
    using enum TShapeType;
    const TShapeType Tools[] = {shArrow, shRectangle, shEllipse, shLine, shHLRect, shText, shCallout};
    int Made = 0;
    for (TShapeType Tool : Tools) {
        SCOPED_TRACE(int(Tool));
        ChooseTool(Tool);
        const int Steps = Doc()->UndoCount();
        const int Y = 20 + Made * 35;
        Drag({30, Y}, {130, Y + 25});
        ASSERT_EQ(Doc()->ShapeCount(), ++Made);
        EXPECT_EQ(ShapeAt(Made - 1).ShapeType(), Tool);
        EXPECT_FALSE(Doc()->ShapeCreating());
        EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
    }
    EXPECT_TRUE(Doc()->Changed());
}

TEST_F(ImageEditorTest, ADragUnderThreePixelsMakesNothing)
{
    ChooseTool(TShapeType::shRectangle);
    const int Steps = Doc()->UndoCount();
    Drag({50, 50}, {52, 51});
    EXPECT_EQ(Doc()->ShapeCount(), 0);
    EXPECT_EQ(Doc()->UndoCount(), Steps);
    Drag({50, 50}, {53, 50});
    EXPECT_EQ(Doc()->ShapeCount(), 1);
}

TEST_F(ImageEditorTest, ObjectsAreMovedNudgedDeletedAndBroughtBack)
{
    ChooseTool(TShapeType::shRectangle);
    Drag({100, 100}, {200, 160});
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    const TRect Made = ShapeAt(0).SRect();

    // A drag on the outline moves it (an unfilled box is hit on its outline).
    Drag({100, 112}, {120, 132});
    EXPECT_EQ(ShapeAt(0).SRect().Left, Made.Left + 20);
    EXPECT_EQ(ShapeAt(0).SRect().Top, Made.Top + 20);
    // Arrow keys nudge the selection by a pixel.
    Key(Qt::Key_Right);
    EXPECT_EQ(ShapeAt(0).SRect().Left, Made.Left + 21);

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShapeAt(0).SRect().Left, Made.Left + 20);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ShapeAt(0).SRect().Left, Made.Left);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(ShapeAt(0).SRect().Left, Made.Left + 20);

    Click({120, 130});
    Key(Qt::Key_Delete);
    EXPECT_EQ(Doc()->ShapeCount(), 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc()->ShapeCount(), 1);

    // Ctrl+A selects every object, a click beside them none.
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Doc()->ObjectSelectedCount(), 1);
    Click({20, 280});
    EXPECT_EQ(Doc()->ObjectSelectedCount(), 0);
}

TEST_F(ImageEditorTest, TheTextPanelSetsTheNextCalloutAndTheSelectedOne)
{
    ChooseTool(TShapeType::shCallout);
    auto* Panel = Window.findChild<TTextPanel*>();
    ASSERT_NE(Panel, nullptr);
    auto* Styles = Panel->findChild<QComboBox*>();
    ASSERT_NE(Styles, nullptr);
    Styles->setCurrentIndex(Styles->findData(TImgText::csBalloon));
    Drag({100, 50}, {250, 120});
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    const auto& Callout = static_cast<const TImgText&>(ShapeAt(0));
    EXPECT_EQ(Callout.StyleId(), TImgText::csBalloon);
    EXPECT_EQ(Callout.PointsZone(), 5); // the tail below

    // The new callout is selected: typing changes its text at once.
    ASSERT_TRUE(Callout.Selected());
    Panel->TextBox()->setPlainText(u"你好, world"_s);
    EXPECT_EQ(Callout.Attributes().Text, u"你好, world"_s);
}

TEST_F(ImageEditorTest, ZoomControlsFollowTheView)
{
    Window.View()->SetZoomPercent(100);
    Window.View()->ZoomIn();
    EXPECT_EQ(Window.View()->ZoomPercent(), 400);
    Window.View()->ZoomOut();
    Window.View()->ZoomOut();
    EXPECT_EQ(Window.View()->ZoomPercent(), 50);
    EXPECT_FLOAT_EQ(Doc()->Scale(), 0.5f);
    // F3 toggles between 100 % and 1600 %.
    Window.View()->SetZoomPercent(100);
    Key(Qt::Key_F3);
    EXPECT_EQ(Window.View()->ZoomPercent(), 1600);
    Key(Qt::Key_F3);
    EXPECT_EQ(Window.View()->ZoomPercent(), 100);
}

TEST_F(ImageEditorTest, TitleAndStatusLineTellOfTheCurrentPictureOnly)
{
    const QString Other = Globals.Data.filePath(u"other.png"_s);
    ASSERT_TRUE(QImage(40, 30, QImage::Format_ARGB32).save(Other));
    const QString Bits = StatusText(tx::StatusImageBits);
    ASSERT_FALSE(Bits.isEmpty());
    EXPECT_EQ(Window.windowHandle()->title(), u"shot.png "_s + TitleSuffix());

    ChooseTool(TShapeType::shRectangle);
    Drag({100, 100}, {200, 160});
    ASSERT_FALSE(StatusText(tx::StatusObject).isEmpty());
    ASSERT_FALSE(StatusText(tx::StatusAngle).isEmpty());
    EXPECT_EQ(Window.windowHandle()->title(), u"shot.png* "_s + TitleSuffix());

    for (const auto& Open : std::initializer_list<std::function<bool()>>{
             [&] { return Window.Files().OpenImageFile(Other); },
             [&] {
                 Window.Files().SaveToStream();
                 return Window.Files().ActivatePicture(QString(), false);
             }}) {
        ASSERT_TRUE(Open());
        EXPECT_TRUE(StatusText(tx::StatusObject).isEmpty());
        EXPECT_TRUE(StatusText(tx::StatusAngle).isEmpty());
        EXPECT_FALSE(Window.windowHandle()->title().contains(u'*'));
    }

    // Back to the changed picture: its mark and its bit depth come back.
    ASSERT_TRUE(Window.Files().SwitchTo(Window.Files().List().IndexOf(Picture)));
    EXPECT_EQ(Window.windowHandle()->title(), u"shot.png* "_s + TitleSuffix());
    EXPECT_EQ(StatusText(tx::StatusImageBits), Bits);

    // The open-pictures list marks it too.
    auto* PicturesButton = FindButton(LangText(tx::CmdPictures));
    ASSERT_NE(PicturesButton, nullptr);
    Q_EMIT PicturesButton->menu()->aboutToShow();
    QStringList Items;
    for (const QAction* Item : PicturesButton->menu()->actions())
        Items << Item->text();
    EXPECT_EQ(Items, (QStringList{LangText(1, 1) + u" 1"_s, u"other.png"_s, u"shot.png*"_s}));
}

TEST_F(ImageEditorTest, TheLanguageMenuTicksTheStoredChoiceOnly)
{
    auto* MenuButton = FindButton(LangText(tx::CmdMenu));
    ASSERT_NE(MenuButton, nullptr);
    QMenu* Languages = nullptr;
    for (const QAction* Item : MenuButton->menu()->actions())
        if (Item->text() == LangText(tx::MenuLanguage))
            Languages = Item->menu();
    ASSERT_NE(Languages, nullptr);
    const QList<QAction*> Items = Languages->actions();
    ASSERT_EQ(Items.size(), 2);
    EXPECT_FALSE(Items[0]->isChecked());
    EXPECT_TRUE(Items[1]->isChecked()); // English runs

    AnswerNextBox(QMessageBox::Ok);
    Items[0]->trigger();
    EXPECT_TRUE(Items[0]->isChecked());
    EXPECT_FALSE(Items[1]->isChecked());
    EXPECT_EQ(StoredLanguageIndex(), 0);
    EXPECT_EQ(LangIndex, 2); // until the next start
}

TEST_F(ImageEditorTest, ClosingAsksAboutUnsavedChanges)
{
    ChooseTool(TShapeType::shEllipse);
    Drag({100, 100}, {200, 160});
    ASSERT_TRUE(Doc()->Changed());
    AnswerNextBox(QMessageBox::Cancel);
    EXPECT_FALSE(Window.close());
    EXPECT_TRUE(Window.isVisible());
    AnswerNextBox(QMessageBox::No);
    EXPECT_TRUE(Window.close());
}

} // namespace

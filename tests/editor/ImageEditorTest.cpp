// The main window driven by the mouse and keys on the offscreen platform:
// each object tool makes its kind, small drags make nothing, objects are
// selected, moved, nudged, deleted and brought back, the zoom controls
// follow, and closing asks about unsaved changes.

#include "editor/ImageEditorForm.h"

#include "dialogs/CustomShadowForm.h"
#include "dialogs/EffectTexts.h"
#include "dialogs/ImagePrintForm.h"

#include "editor/ColorButton.h"
#include "editor/EditorTexts.h"
#include "editor/FeatherDialog.h"
#include "editor/GradientFillPanel.h"
#include "editor/PencilOptionsPanel.h"
#include "editor/SelectionOptionsPanel.h"
#include "editor/GeometryTexts.h"
#include "editor/ImageTransformDialog.h"
#include "editor/ImageWatermarkDialog.h"
#include "editor/StylePanel.h"
#include "editor/InPlaceText.h"
#include "editor/PictureView.h"
#include "editor/RulerBar.h"
#include "editor/TextPanel.h"
#include "editor/ToolPanels.h"
#include "raster/GradientFill.h"

#include "dialogs/EffectDialog.h"
#include "settings/Global.h"
#include "document/ImageDraw.h"
#include "objects/ImageLines.h"
#include "objects/ImagePolygon.h"
#include "objects/ImageSelection.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "objects/ShapeRows.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtGui/QInputMethodEvent>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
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
    // A left drag between two picture points, through a point between;
    // BeforeRelease happens while the button is still down.
    void Drag(QPoint From, QPoint To, Qt::KeyboardModifiers Keys = {}, const std::function<void()>& BeforeRelease = {})
    {
        QTest::mousePress(Port(), Qt::LeftButton, Keys, ViewOf(From));
        QTest::mouseMove(Port(), ViewOf((From + To) / 2));
        QTest::mouseMove(Port(), ViewOf(To));
        if (BeforeRelease)
            BeforeRelease();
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
    // Triggers the first entry of Button's menu that Which picks.
    static void Trigger(const QToolButton& Button, const std::function<bool(const QAction&)>& Which)
    {
        for (QAction* Item : Button.menu()->actions())
            if (!Item->isSeparator() && Which(*Item)) {
                Item->trigger();
                return;
            }
        ADD_FAILURE() << "no menu entry";
    }
    // The next effect dialog gets Value in its spin box Index, then OK.
    static void AcceptNextEffectDialog(int Index, int Value)
    {
        QTimer::singleShot(0, [Index, Value] {
            auto* Dialog = qobject_cast<TEffectDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            Dialog->SpinBox(Index)->setValue(Value);
            Dialog->accept();
        });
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

TEST_F(ImageEditorTest, ThePolylineToolDrawsStrokesOfOnePointPerClickOrMove)
{
    ChooseTool(TShapeType::shLines);
    const int Steps = Doc()->UndoCount();
    Click({50, 60});
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    const auto& Dot = static_cast<const TImgLines&>(ShapeAt(0));
    EXPECT_EQ(Dot.Points(), std::vector<TPoint>{TPoint(50, 60)});
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);

    Drag({100, 100}, {160, 130});
    ASSERT_EQ(Doc()->ShapeCount(), 2);
    const auto& Stroke = static_cast<const TImgLines&>(ShapeAt(1));
    EXPECT_EQ(Stroke.Points().front(), TPoint(100, 100));
    EXPECT_EQ(Stroke.Points().back(), TPoint(160, 130));
    EXPECT_FALSE(Stroke.Selected());
    EXPECT_EQ(Doc()->UndoCount(), Steps + 2);
}

TEST_F(ImageEditorTest, APolygonIsClickedCornerByCornerAndEndsWithADoubleClick)
{
    ChooseTool(TShapeType::shPolygon);
    const int Steps = Doc()->UndoCount();
    const auto DoubleClick = [this](QPoint At) {
        // A double click: press and release, then the double click in place
        // of the second press, then its release.
        Click(At);
        QTest::mouseDClick(Port(), Qt::LeftButton, {}, ViewOf(At));
        QTest::mouseRelease(Port(), Qt::LeftButton, {}, ViewOf(At));
    };
    const std::vector<TPoint> Corners{{40, 40}, {140, 50}, {120, 150}, {50, 120}};
    for (size_t i = 0; i + 1 < Corners.size(); ++i)
        Click(Corners[i]);
    EXPECT_TRUE(Doc()->ShapeCreating());
    EXPECT_EQ(Doc()->UndoCount(), Steps);
    DoubleClick(Corners.back());
    EXPECT_FALSE(Doc()->ShapeCreating());
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    const auto& Polygon = static_cast<const TImgPolygon&>(ShapeAt(0));
    EXPECT_EQ(Polygon.Points(), Corners);
    EXPECT_TRUE(Polygon.Selected());
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);

    // Two corners are no polygon; a right press gives one up too.
    Doc()->SelectShape(TSelectMode::selNone, -1);
    Click({200, 200});
    DoubleClick({260, 210});
    EXPECT_FALSE(Doc()->ShapeCreating());
    Click({200, 200});
    Click({260, 210});
    QTest::mouseClick(Port(), Qt::RightButton, {}, ViewOf({250, 250}));
    EXPECT_FALSE(Doc()->ShapeCreating());
    EXPECT_EQ(Doc()->ShapeCount(), 1);
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
}

TEST_F(ImageEditorTest, APolygonsCornerIsDraggedOnItsOwnInOneStep)
{
    ChooseTool(TShapeType::shPolygon);
    for (const QPoint At : {QPoint(40, 40), QPoint(140, 40)})
        Click(At);
    Click({90, 120});
    QTest::mouseDClick(Port(), Qt::LeftButton, {}, ViewOf({90, 120}));
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, ViewOf({90, 120}));
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    const int Steps = Doc()->UndoCount();
    Drag({140, 40}, {170, 60});
    const auto& Polygon = static_cast<const TImgPolygon&>(ShapeAt(0));
    EXPECT_EQ(Polygon.Points(), (std::vector<TPoint>{{40, 40}, {170, 60}, {90, 120}}));
    EXPECT_EQ(Polygon.SRect(), (TRect{40, 40, 170, 120}));
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
}

TEST_F(ImageEditorTest, ThePolygonToolsMenuChoosesAStarDraggedOutAsABox)
{
    QToolButton* Button = Window.ToolPanels()->ButtonOf(TToolGroup::tgShape, int(TShapeType::shPolygon));
    ASSERT_NE(Button->menu(), nullptr);
    QAction* Star = nullptr;
    for (QAction* Action : Button->menu()->actions())
        if (Action->text() == LangText(tx::PolygonStar5))
            Star = Action;
    ASSERT_NE(Star, nullptr);
    Star->trigger();
    EXPECT_EQ(Window.CurrentTool(), TShapeType::shPolygon);
    Drag({50, 50}, {149, 109});
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    const auto& Polygon = static_cast<const TImgPolygon&>(ShapeAt(0));
    EXPECT_EQ(Polygon.StyleId(), 4);
    EXPECT_EQ(Polygon.PointsCount(), 10);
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

TEST_F(ImageEditorTest, ATypedFontSizeIsOneStepWhenFinished)
{
    ChooseTool(TShapeType::shText);
    Drag({100, 50}, {250, 120});
    const auto& Text = static_cast<const TImgText&>(ShapeAt(0));
    QSpinBox* Size = Window.TextPanel()->SizeBox();
    const int Steps = Doc()->UndoCount();
    Size->setFocus();
    Size->selectAll();
    QTest::keyClicks(Size, u"150"_s);
    EXPECT_NE(Text.Attributes().FontSize, 1);
    EXPECT_NE(Text.Attributes().FontSize, 15);
    EXPECT_EQ(Doc()->UndoCount(), Steps);
    QTest::keyClick(Size, Qt::Key_Return);
    EXPECT_EQ(Text.Attributes().FontSize, 150);
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
    // Leaving the box with nothing new to apply makes no step.
    Port()->setFocus();
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);

    // The panel's text makes one step when its edit ends, however long.
    Window.TextPanel()->TextBox()->setFocus();
    Window.TextPanel()->TextBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Window.TextPanel()->TextBox(), u" more"_s);
    EXPECT_TRUE(Text.Attributes().Text.endsWith(u" more"_s));
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
    Port()->setFocus();
    EXPECT_EQ(Doc()->UndoCount(), Steps + 2);
}

TEST_F(ImageEditorTest, TheTextPanelFollowsUndoAndRedo)
{
    ChooseTool(TShapeType::shCallout);
    Drag({100, 50}, {250, 120});
    TTextPanel* Panel = Window.TextPanel();
    auto* Styles = Panel->findChild<QComboBox*>();
    const int Size = Panel->SizeBox()->value();
    Styles->setCurrentIndex(Styles->findData(TImgText::csBalloon));
    Panel->SizeBox()->setValue(Size + 20);
    ASSERT_EQ(static_cast<const TImgText&>(ShapeAt(0)).Attributes().FontSize, Size + 20);

    const auto Shown = [&] { return std::pair(Styles->currentData().toInt(), Panel->SizeBox()->value()); };
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), std::pair(int(TImgText::csBalloon), Size));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown(), std::pair(int(TImgText::csNote), Size));
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Shown(), std::pair(int(TImgText::csBalloon), Size));
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Shown(), std::pair(int(TImgText::csBalloon), Size + 20));
    EXPECT_EQ(static_cast<const TImgText&>(ShapeAt(0)).StyleId(), TImgText::csBalloon);
}

// A turn or a new size is a step of its own: text typed in the panel
// before it belongs to the step before, and undoing the turn keeps it.
TEST_F(ImageEditorTest, UndoingATurnOrResizeKeepsTextTypedInThePanel)
{
    auto* Image = FindButton(LangText(tx::CmdImage));
    ASSERT_NE(Image, nullptr);
    ChooseTool(TShapeType::shText);
    Drag({100, 50}, {250, 120});
    Window.TextPanel()->TextBox()->setPlainText(u"typed"_s);
    Trigger(*Image, [](const QAction& Item) { return Item.text() == LangText(tx::RotateRight90); });
    ASSERT_EQ(Doc()->SrcBmp().Width(), 300);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc()->SrcBmp().Width(), 400);
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    EXPECT_EQ(static_cast<const TImgText&>(ShapeAt(0)).Attributes().Text, u"typed"_s);
}

// A watermark is applied to the picture it was chosen for, as one step;
// pictures opened later do not get it.
TEST_F(ImageEditorTest, AWatermarkBelongsToItsPictureAndIsOneStep)
{
    auto* Image = FindButton(LangText(tx::CmdImage));
    ASSERT_NE(Image, nullptr);
    const QString Mark = Globals.Data.filePath(u"mark.png"_s);
    QImage MarkImage(20, 20, QImage::Format_RGB32);
    MarkImage.fill(Qt::blue);
    ASSERT_TRUE(MarkImage.save(Mark));
    const int Steps = Doc()->UndoCount();
    QTimer::singleShot(0, [Mark] {
        auto* Dialog = qobject_cast<TfrmImageWatermark*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        ASSERT_TRUE(Dialog->TakePicture(Mark));
        Dialog->chkEnable->setChecked(true);
        Dialog->accept();
    });
    Trigger(*Image, [](const QAction& Item) { return Item.text() == LangText(tx::MenuWatermark); });
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
    EXPECT_FALSE(Doc()->WMEnabled());
    const auto Marked = [this] {
        for (int Y = 0; Y < Doc()->SrcBmp().Height(); ++Y)
            for (int X = 0; X < Doc()->SrcBmp().Width(); ++X)
                if (Doc()->SrcBmp().Pixel(X, Y) != 0xFFC8D2DCu)
                    return true;
        return false;
    };
    EXPECT_TRUE(Marked());

    const QString Other = Globals.Data.filePath(u"other.png"_s);
    ASSERT_TRUE(QFile::copy(Picture, Other));
    ASSERT_TRUE(Window.Files().OpenImageFile(Other));
    EXPECT_FALSE(Doc()->WMEnabled());
    EXPECT_FALSE(Marked());
    ASSERT_TRUE(Window.Files().SwitchTo(Window.Files().List().IndexOf(Picture)));
    EXPECT_TRUE(Marked());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Marked());
}

// Drawing, then one pointer move straight onto a style tile (a tablet, a
// remote desktop, a fast flick): the panels refresh once and the window
// goes on.
TEST_F(ImageEditorTest, ThePointerJumpingOntoAStyleTileLeavesTheWindowWorking)
{
    ChooseTool(TShapeType::shRectangle);
    Drag({50, 50}, {150, 120});
    const std::vector<QToolButton*> Tiles = Window.StylePanel()->VisibleTiles();
    ASSERT_FALSE(Tiles.empty());
    QToolButton* Tile = Tiles.back();
    QTest::mouseMove(Port(), ViewOf({100, 100}));
    QTest::mouseMove(Tile, Tile->rect().center());
    QTest::mouseClick(Tile, Qt::LeftButton);
    EXPECT_EQ(ShapeAt(0).StyleId(), Window.StylePanel()->StyleOf(Tile));
}

TEST_F(ImageEditorTest, AFrameChosenForAFramelessTextBoxShowsInOneStep)
{
    ChooseTool(TShapeType::shText);
    Drag({100, 50}, {250, 120});
    const auto& Text = static_cast<const TImgText&>(ShapeAt(0));
    ASSERT_FALSE(Text.FramePainted());
    auto* Styles = Window.TextPanel()->findChild<QComboBox*>();
    const int Steps = Doc()->UndoCount();
    Styles->setCurrentIndex(Styles->findData(2)); // the ellipse
    EXPECT_EQ(Text.StyleId(), 2);
    EXPECT_TRUE(Text.FramePainted());
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
    // The next text box has the frame too.
    Drag({100, 150}, {250, 220});
    EXPECT_TRUE(static_cast<const TImgText&>(ShapeAt(1)).FramePainted());
}

TEST_F(ImageEditorTest, ANewTextBoxHoldsTheLettersItStartsWith)
{
    ChooseTool(TShapeType::shText);
    ASSERT_EQ(Doc()->ObjectSelectedCount(), 0);
    // Bold 36-pixel letters for the next text box, whose drag is lower than a line.
    Window.TextPanel()->SizeBox()->setValue(36);
    for (QToolButton* Flag : Window.TextPanel()->findChildren<QToolButton*>())
        if (Flag->accessibleName() == LangText(tx::TextBold))
            Flag->click();
    Drag({100, 50}, {160, 65});
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    const auto& Text = static_cast<const TImgText&>(ShapeAt(0));
    EXPECT_TRUE(Text.Attributes().FontBold);
    EXPECT_EQ(Text.SRect().Top, 50);
    EXPECT_GE(Text.Height(), 36);
}

TEST_F(ImageEditorTest, TheTextPanelAndItsEditFollowAPictureSwitch)
{
    ChooseTool(TShapeType::shText);
    Drag({100, 50}, {250, 120});
    TTextPanel* Panel = Window.TextPanel();
    Panel->SizeBox()->setValue(40);
    // Typing in place, not yet finished when another picture comes.
    QTest::mouseDClick(Port(), Qt::LeftButton, {}, ViewOf({240, 110}));
    ASSERT_TRUE(Window.InPlaceText()->Active());
    QTest::keyClicks(Port(), u"xy"_s);
    const QString Typed = static_cast<const TImgText&>(ShapeAt(0)).Attributes().Text;

    const QString Other = Globals.Data.filePath(u"other.png"_s);
    QImage Image(200, 150, QImage::Format_RGB32);
    Image.fill(Qt::white);
    ASSERT_TRUE(Image.save(Other));
    ASSERT_TRUE(Window.Files().OpenImageFile(Other));
    EXPECT_FALSE(Window.InPlaceText()->Active());
    ChooseTool(TShapeType::shText);
    Drag({20, 20}, {150, 80});
    Panel->SizeBox()->setValue(20);

    ASSERT_TRUE(Window.Files().SwitchTo(1));
    ASSERT_EQ(Doc()->FileName(), Picture);
    const auto& Back = static_cast<const TImgText&>(ShapeAt(0));
    EXPECT_EQ(Back.Attributes().Text, Typed);
    // The panel shows the text box when it is selected again.
    Click({240, 110});
    EXPECT_EQ(Panel->SizeBox()->value(), 40);
    EXPECT_EQ(Panel->TextBox()->toPlainText(), Typed);
}

TEST_F(ImageEditorTest, EscCancelsADragOrClearsTheSelection)
{
    ChooseTool(TShapeType::shRectangle);
    const int Steps = Doc()->UndoCount();
    const auto Esc = [this] { Key(Qt::Key_Escape); };
    // A box being dragged out is given up.
    Drag({50, 50}, {120, 100}, {}, Esc);
    EXPECT_EQ(Doc()->ShapeCount(), 0);
    EXPECT_EQ(Doc()->UndoCount(), Steps);

    // A move of an object goes back.
    Drag({100, 100}, {200, 160});
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    const TRect Made = ShapeAt(0).SRect();
    const int Made1 = Doc()->UndoCount();
    Drag({100, 112}, {130, 142}, {}, Esc);
    EXPECT_EQ(ShapeAt(0).SRect().Left, Made.Left);
    EXPECT_EQ(ShapeAt(0).SRect().Top, Made.Top);
    EXPECT_EQ(Doc()->UndoCount(), Made1);

    // With nothing in progress, Esc lets go of the selection.
    Click({100, 112});
    ASSERT_EQ(Doc()->ObjectSelectedCount(), 1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(Doc()->ObjectSelectedCount(), 0);
    EXPECT_EQ(Doc()->ShapeCount(), 1);
}

TEST_F(ImageEditorTest, TypingInPlaceIsOneStepAndFollowsThePanel)
{
    ChooseTool(TShapeType::shText);
    Drag({100, 50}, {250, 120});
    const auto& Text = static_cast<const TImgText&>(ShapeAt(0));
    Window.TextPanel()->TextBox()->setFocus();
    Window.TextPanel()->TextBox()->setPlainText(u"ab"_s);
    Port()->setFocus();
    const int Steps = Doc()->UndoCount();

    QTest::mouseDClick(Port(), Qt::LeftButton, {}, ViewOf({240, 110}));
    ASSERT_TRUE(Window.InPlaceText()->Active());
    Key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Port(), u"cd"_s);
    Key(Qt::Key_Return);
    // A click in the box moves the caret and makes no step.
    Click({240, 110});
    ASSERT_TRUE(Window.InPlaceText()->Active());
    EXPECT_EQ(Doc()->UndoCount(), Steps);
    Key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Port(), u"e"_s);
    Key(Qt::Key_Left);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Text.Attributes().Text, u"bcde"_s);
    // What an input method composes stays out of the text until it is
    // committed; the commit string goes in at the caret.
    QInputMethodEvent Composing(u"zhongwen"_s, {});
    QApplication::sendEvent(Window.View(), &Composing);
    EXPECT_EQ(Text.Attributes().Text, u"bcde"_s);
    QInputMethodEvent Composed;
    Composed.setCommitString(u"中文"_s);
    QApplication::sendEvent(Window.View(), &Composed);
    EXPECT_EQ(Text.Attributes().Text, u"中文bcde"_s);
    EXPECT_EQ(Window.TextPanel()->TextBox()->toPlainText(), Text.Attributes().Text);
    EXPECT_EQ(Doc()->UndoCount(), Steps);

    Key(Qt::Key_Escape);
    EXPECT_FALSE(Window.InPlaceText()->Active());
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
    EXPECT_EQ(Doc()->ObjectSelectedCount(), 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    // Undo builds the objects anew.
    EXPECT_EQ(static_cast<const TImgText&>(ShapeAt(0)).Attributes().Text, u"ab"_s);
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

    // The strip's entries: only the changed picture carries the mark.
    TPictureFilesList& List = Window.Files().List();
    QStringList Items;
    for (int i = 0; i < List.Count(); ++i)
        Items << QFileInfo(List.FileName(i)).fileName() +
                     (ka::ReadBoolCell(List.Row(i), of::ChangedCell, false) ? u"*"_s : QString());
    EXPECT_EQ(Items, (QStringList{LangText(1, 1) + u" 1"_s, u"other.png"_s, u"shot.png*"_s}));
}

TEST_F(ImageEditorTest, ChoosingALanguageRelabelsTheOpenWindowAndIsKept)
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
    Q_EMIT Languages->aboutToShow();
    EXPECT_TRUE(Items[1]->isChecked()); // English runs

    const QToolButton* Arrow = Window.ToolPanels()->ButtonOf(TToolGroup::tgShape, int(TShapeType::shArrow));
    const QString EnglishHint = Arrow->toolTip();
    const QString EnglishMenu = MenuButton->text();
    Items[0]->trigger();
    EXPECT_EQ(LangIndex, 0);
    EXPECT_EQ(StoredLanguageIndex(), 0); // and so at the next start
    EXPECT_EQ(MenuButton->text(), LangText(tx::CmdMenu));
    EXPECT_NE(MenuButton->text(), EnglishMenu);
    EXPECT_EQ(Arrow->toolTip(), LangText(tx::ToolArrow) + u" (A)"_s); // with its key
    EXPECT_NE(Arrow->toolTip(), EnglishHint);
    EXPECT_EQ(Window.windowHandle()->title(), u"shot.png "_s + TitleSuffix());
    EXPECT_TRUE(TitleSuffix().contains(u"免费版"_s));
    EXPECT_EQ(Items[1]->text(), u"English"_s);

    // The image menu and its entries follow too.
    QToolButton* Image = FindButton(LangText(tx::CmdImage));
    ASSERT_NE(Image, nullptr);
    EXPECT_EQ(Image->menu()->actions().first()->text(), LangText(tx::RotateLeft90));

    Items[1]->trigger();
    EXPECT_EQ(Image->text(), LangText(tx::CmdImage));
    EXPECT_EQ(Image->menu()->actions().first()->text(), LangText(tx::RotateLeft90));
    EXPECT_EQ(Arrow->toolTip(), EnglishHint);
    EXPECT_EQ(MenuButton->text(), EnglishMenu);
    EXPECT_EQ(Window.windowHandle()->title(), u"shot.png - Torvane Quillet Free"_s);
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

TEST_F(ImageEditorTest, EachPaintingToolChangesPixelsInOneStep)
{
    using enum TShapeType;
    const TShapeType Tools[] = {shPencil, shBrush, shEraser, shFill, shGradientFill};
    int Row = 0;
    for (TShapeType Tool : Tools) {
        SCOPED_TRACE(int(Tool));
        QToolButton* Button = Window.ToolPanels()->ButtonOf(TToolGroup::tgTools, int(Tool));
        ASSERT_TRUE(Button && Button->isEnabled() && Button->isVisible());
        Button->click();
        ASSERT_EQ(Window.CurrentTool(), Tool);
        const TBitmap32 Before = Doc()->SrcBmp();
        const int Steps = Doc()->UndoCount();
        const int Y = 30 + 50 * Row++;
        Drag({40, Y}, {200, Y + 10});
        EXPECT_FALSE(Doc()->ProcessStroking());
        EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
        EXPECT_NE(Doc()->SrcBmp().Pixel(120, Y + 5), Before.Pixel(120, Y + 5));
    }
    // The clone stamp asks for its source first and paints nothing.
    Window.ToolPanels()->ButtonOf(TToolGroup::tgTools, int(shCloneStamp))->click();
    const int Steps = Doc()->UndoCount();
    AnswerNextBox(QMessageBox::Ok);
    Drag({40, 280}, {200, 290});
    EXPECT_EQ(Doc()->UndoCount(), Steps);
}

TEST_F(ImageEditorTest, TheEffectsMenuRunsEffectsAsOneStepEachAndRestores)
{
    auto* Effects = FindButton(LangText(tx::CmdEffects));
    ASSERT_TRUE(Effects && Effects->isEnabled());
    const auto Run = [Effects](std::optional<TEffectMode> Mode) {
        Trigger(*Effects, [Mode](const QAction& Item) {
            return Item.data().isValid() == Mode.has_value() && (!Mode || Item.data().toInt() == int(*Mode));
        });
    };
    const TColor32 Original = Doc()->SrcBmp().Pixel(10, 10);
    int Steps = Doc()->UndoCount();

    Run(TEffectMode::emInvert); // at once
    EXPECT_EQ(Doc()->SrcBmp().Pixel(10, 10), Original ^ 0x00FFFFFF);
    EXPECT_EQ(Doc()->UndoCount(), ++Steps);

    AcceptNextEffectDialog(3, 20); // through its dialog: brightness +20
    Run(TEffectMode::emColorAdjust);
    EXPECT_EQ(Doc()->SrcBmp().Pixel(10, 10), (Original ^ 0x00FFFFFF) + 0x141414);
    EXPECT_EQ(Doc()->UndoCount(), ++Steps);

    // A style effect lays the shipped overlay (Media/Effects.dat) over the picture.
    const TColor32 BeforeStyle = Doc()->SrcBmp().Pixel(10, 10);
    AcceptNextEffectDialog(0, 100);
    Run(TEffectMode::emStyleSnow);
    EXPECT_NE(Doc()->SrcBmp().Pixel(10, 10), BeforeStyle);
    EXPECT_EQ(Doc()->UndoCount(), ++Steps);
    EXPECT_EQ(Doc()->EffectMode(), TEffectMode::emNone);

    Run(std::nullopt); // restore the picture as opened
    EXPECT_EQ(Doc()->SrcBmp().Pixel(10, 10), Original);
    EXPECT_EQ(Doc()->UndoCount(), ++Steps);
}

TEST_F(ImageEditorTest, TheImageMenuTurnsByAnyAngleAndTransformsWithPreviewAndCancel)
{
    auto* Image = FindButton(LangText(tx::CmdImage));
    ASSERT_TRUE(Image && Image->isEnabled());
    const auto Run = [Image](TTextId Text) {
        Trigger(*Image, [Text](const QAction& Item) { return Item.text() == LangText(Text); });
    };
    int Steps = Doc()->UndoCount();

    AcceptNextEffectDialog(0, 90);
    Run(tx::MenuCustomAngle);
    EXPECT_EQ(Doc()->SrcBmp().Width(), 300);
    EXPECT_EQ(Doc()->SrcBmp().Height(), 400);
    EXPECT_EQ(Doc()->UndoCount(), ++Steps);
    EXPECT_EQ(Doc()->EffectMode(), TEffectMode::emNone);
    const TBitmap32 Turned = Doc()->SrcBmp();

    // Previews of another size, then Cancel: the picture as it was.
    const auto Transform = [](int ScaleX, bool Ok) {
        QTimer::singleShot(0, [ScaleX, Ok] {
            auto* Dialog = qobject_cast<TfrmImageTransform*>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            Dialog->ChoosePreset(1);
            Dialog->sliderScaleX->setValue(ScaleX);
            Dialog->sliderScaleX->setValue(ScaleX / 2);
            Ok ? Dialog->accept() : Dialog->reject();
        });
    };
    Transform(80, false);
    Run(tx::MenuTransform);
    EXPECT_EQ(Doc()->SrcBmp().Width(), 300);
    EXPECT_EQ(Doc()->SrcBmp().Height(), 400);
    EXPECT_EQ(Doc()->SrcBmp().Pixel(295, 5), Turned.Pixel(295, 5)); // transparent in the previews
    EXPECT_EQ(Doc()->UndoCount(), Steps);

    Transform(100, true);
    Run(tx::MenuTransform);
    EXPECT_EQ(Doc()->SrcBmp().Width(), 150);
    EXPECT_EQ(Doc()->UndoCount(), ++Steps);
}

} // namespace

TEST_F(ImageEditorTest, PrintingLeavesTheClipboardAlone)
{
    QGuiApplication::clipboard()->setText(u"the user's text"_s);
    QAction* Print = Window.findChild<QAction*>(u"actPrint"_s);
    ASSERT_NE(Print, nullptr);
    bool Shown = false;
    QTimer::singleShot(0, &Window, [&] {
        if (auto* Dialog = qobject_cast<TfrmImagePrint*>(QApplication::activeModalWidget())) {
            Shown = Dialog->Layout().PageCount() == 1;
            Dialog->reject();
        }
    });
    Print->trigger();
    EXPECT_TRUE(Shown);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"the user's text"_s);
}

// The custom shadow dialog from the menu over a selected box: changes show
// at once, Cancel gives the box its own shadow back (switched off included)
// with no step of the history, OK keeps them in one step.
TEST_F(ImageEditorTest, CustomShadowIsLiveCancelledExactlyAndAppliedInOneStep)
{
    ChooseTool(TShapeType::shRectangle);
    Drag({100, 100}, {200, 160});
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    TImgShape& Box = *ka::ShapeOf(*Doc()->DT().Items(0));
    Box.SetShadowMode(-1);
    Box.SetShadowOpacity(200);
    const int Steps = Doc()->UndoIndex();

    // Right press on the outline opens the menu; its item runs the dialog.
    const auto RunDialog = [&](const std::function<void(TfrmCustomShadow&)>& Use) {
        QTest::mouseClick(Port(), Qt::RightButton, {}, ViewOf({100, 130}));
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(Menu, nullptr);
        QTimer::singleShot(0, [&] {
            auto* Dialog = qobject_cast<TfrmCustomShadow*>(QApplication::activeModalWidget());
            ASSERT_NE(Dialog, nullptr);
            Use(*Dialog);
        });
        for (QAction* A : Menu->actions())
            if (A->text() == LangText(tx::MenuCustomShadow))
                A->trigger();
        Menu->close();
    };
    RunDialog([&](TfrmCustomShadow& Dialog) {
        EXPECT_EQ(Dialog.sliderOpacity->value(), 78); // 200 of 255
        Dialog.chkEnable->click();
        Dialog.sliderOpacity->setValue(10);
        EXPECT_EQ(Box.ShadowMode(), 0);
        EXPECT_EQ(Box.ShadowOpacity(), 26);
        Dialog.reject();
    });
    EXPECT_EQ(Box.ShadowMode(), -1);
    EXPECT_EQ(Box.ShadowOpacity(), 200);
    EXPECT_EQ(Doc()->UndoIndex(), Steps);

    RunDialog([&](TfrmCustomShadow& Dialog) {
        Dialog.chkEnable->click();
        Dialog.sliderOpacity->setValue(50);
        Dialog.accept();
    });
    EXPECT_EQ(Box.ShadowMode(), 0);
    EXPECT_EQ(Box.ShadowOpacity(), 128);
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 1);
}

// Every magic tool button starts its brush; a drag is one undo step, and
// clicking the button again ends the brush.
TEST_F(ImageEditorTest, EachMagicToolPaintsAStrokeAsOneStep)
{
    for (int Tag = 0; Tag < 14; ++Tag) {
        SCOPED_TRACE(Tag);
        TToolPanels& Panels = *Window.ToolPanels();
        QToolButton* Button = Panels.ButtonOf(TToolGroup::tgMagic, Tag);
        ASSERT_TRUE(Button && Button->isEnabled());
        if (Button->isVisible()) {
            Button->click();
        } else {
            // A slot's other button is chosen from the slot's menu.
            QToolButton* Shown = Panels.ButtonOf(TToolGroup::tgMagic, Tag == 11 ? 10 : 9);
            QTest::mousePress(Shown, Qt::LeftButton);
            QTRY_VERIFY(Panels.SlotMenu() && Panels.SlotMenu()->isVisible());
            QTest::mouseRelease(Shown, Qt::LeftButton);
            Panels.SlotMenu()->actions()[1]->trigger();
            Panels.SlotMenu()->close();
            ASSERT_TRUE(Button->isVisible());
        }
        ASSERT_TRUE(Doc()->EffectDrawing());
        const int Steps = Doc()->UndoCount();
        // Red eye dabs on presses, the others along the drag.
        Drag({40, 60}, {200, 70});
        EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
        Button->click();
        EXPECT_FALSE(Doc()->EffectDrawing());
        EXPECT_EQ(Doc()->ControlMode(), TControlMode::cmObject);
    }
}

// A crop asks whether the original may drop what was cut away; yes leaves
// the original the size of the cropped picture.
TEST_F(ImageEditorTest, ACropAsksToDropTheCutAwayPartOfTheOriginal)
{
    Window.ToolPanels()->ButtonOf(TToolGroup::tgTools, int(TShapeType::shCrop))->click();
    Drag({20, 20}, {120, 90});
    ASSERT_TRUE(Doc()->CropExists());
    AnswerNextBox(QMessageBox::Yes);
    Key(Qt::Key_Return);
    EXPECT_LT(Doc()->SrcBmp().Width(), 150);
    EXPECT_FALSE(Doc()->OriginalHoldsCutAway());
    EXPECT_TRUE(Doc()->CutAwayQuestionAsked());
}

// Esc, or another tool, takes the crop frame away (as a step), so it no
// longer darkens what is painted outside it.
TEST_F(ImageEditorTest, EscOrAnotherToolRemovesTheCropFrame)
{
    QToolButton* Crop = Window.ToolPanels()->ButtonOf(TToolGroup::tgTools, int(TShapeType::shCrop));
    for (const bool ByKey : {true, false}) {
        Crop->click();
        Drag({20, 20}, {120, 90});
        ASSERT_TRUE(Doc()->CropExists());
        const int Steps = Doc()->UndoIndex();
        if (ByKey)
            Key(Qt::Key_Escape);
        else
            ChooseTool(TShapeType::shRectangle);
        EXPECT_FALSE(Doc()->CropExists()) << ByKey;
        EXPECT_EQ(Doc()->UndoIndex(), Steps + 1) << ByKey;
        EXPECT_EQ(Doc()->SrcBmp().Width(), 400);
    }
}

// The redact tool covers a dragged rectangle at once, in one step, and
// leaves no selection behind.
TEST_F(ImageEditorTest, TheRedactToolCoversADraggedRectangleInOneStep)
{
    QToolButton* Redact = Window.ToolPanels()->ButtonOf(TToolGroup::tgSelection, ka::skRedact);
    ASSERT_NE(Redact, nullptr);
    ASSERT_TRUE(Redact->isVisibleTo(&Window));
    Redact->click();
    const TColor32 Before = Doc()->SrcBmp().Pixel(60, 60);
    const int Steps = Doc()->UndoIndex();
    Drag({40, 40}, {120, 90});
    EXPECT_NE(Doc()->SrcBmp().Pixel(60, 60), Before);
    EXPECT_EQ(Doc()->SrcBmp().Pixel(200, 200), Before);
    EXPECT_FALSE(Doc()->SelectionExists());
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 1);
    EXPECT_TRUE(Redact->isChecked());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc()->SrcBmp().Pixel(60, 60), Before);
}

// A guide is dragged out of a ruler: from the top one a horizontal guide
// where it is let go over the picture, nothing where it is let go elsewhere.
TEST_F(ImageEditorTest, AGuideIsDraggedOutOfARuler)
{
    QToolButton* Menu = FindButton(LangText(tx::CmdMenu));
    ASSERT_NE(Menu, nullptr);
    Trigger(*Menu, [](const QAction& Item) { return Item.text() == LangText(tx::MoreShowRulers); });
    QApplication::processEvents();
    std::vector<TRulerBar*> Rulers;
    for (TRulerBar* Ruler : Window.findChildren<TRulerBar*>())
        Rulers.push_back(Ruler);
    ASSERT_EQ(Rulers.size(), 2u);
    for (TRulerBar* Ruler : Rulers) {
        const bool Top = Ruler->height() < Ruler->width();
        const QPoint Over = Ruler->mapFromGlobal(Port()->mapToGlobal(ViewOf({150, 80})));
        QTest::mousePress(Ruler, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(Ruler, Qt::LeftButton, {}, Over);
        if (Top)
            EXPECT_EQ(Doc()->HorzGuides(), std::vector<int>{80});
        else
            EXPECT_EQ(Doc()->VertGuides(), std::vector<int>{150});
    }
    QTest::mousePress(Rulers[0], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(Rulers[0], Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(Doc()->HorzGuides().size() + Doc()->VertGuides().size(), 2u);
}

// --- tools, keys and the menu over the picture

// Ctrl+C or Ctrl+X with nothing selected leaves the copied objects alone.
TEST_F(ImageEditorTest, CopyingNothingKeepsTheCopiedObjects)
{
    ChooseTool(TShapeType::shRectangle);
    Drag({100, 100}, {200, 160});
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_Escape);
    ASSERT_EQ(Doc()->ObjectSelectedCount(), 0);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(Doc()->PasteEnabled());
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Doc()->ShapeCount(), 2);
}

TEST_F(ImageEditorTest, KeysGoToTheViewOnlyWhileItHasTheFocus)
{
    Click({20, 20});
    ASSERT_TRUE(Window.View()->hasFocus());
    // A letter typed on the view is used up there.
    QKeyEvent Letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"x"_s);
    EXPECT_TRUE(QApplication::sendEvent(Port(), &Letter));
    EXPECT_EQ(Doc()->ShapeCount(), 0);

    // In the text box letters and Ctrl+A are the text box's.
    ChooseTool(TShapeType::shText);
    QPlainTextEdit* Box = Window.TextPanel()->TextBox();
    Box->setFocus();
    Box->setPlainText(QString());
    QTest::keyClicks(Box, u"ab"_s);
    QTest::keyClick(Box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Box, Qt::Key_C);
    EXPECT_EQ(Box->toPlainText(), u"c"_s);
}

// Undo and redo act whatever control has the focus (a tool button just
// clicked, here), while a text field keeps Ctrl+Z for its own text.
TEST_F(ImageEditorTest, UndoAndRedoKeysActAwayFromTheView)
{
    ChooseTool(TShapeType::shRectangle);
    Drag({100, 100}, {200, 160});
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    QToolButton* Tool = Window.ToolPanels()->ButtonOf(TToolGroup::tgShape, int(TShapeType::shRectangle));
    Tool->setFocus();
    ASSERT_TRUE(Tool->hasFocus());
    QTest::keyClick(Tool, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc()->ShapeCount(), 0);
    QTest::keyClick(Tool, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Doc()->ShapeCount(), 1);
    QTest::keyClick(Tool, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Doc()->ShapeCount(), 1); // nothing left to redo

    ChooseTool(TShapeType::shText);
    QPlainTextEdit* Box = Window.TextPanel()->TextBox();
    Box->setFocus();
    QTest::keyClick(Box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc()->ShapeCount(), 1);
}

// The wheel passing over a drop-down of the pane scrolls the pane and
// changes neither the drop-down nor the picture's history.
TEST_F(ImageEditorTest, TheWheelOverThePaneLeavesItsDropDownsAlone)
{
    ChooseTool(TShapeType::shText);
    Drag({100, 50}, {250, 120});
    auto* Font = Window.TextPanel()->findChild<QFontComboBox*>();
    ASSERT_NE(Font, nullptr);
    const QString Before = Font->currentText();
    const int Steps = Doc()->UndoCount();
    for (int Turn = 0; Turn < 8; ++Turn) {
        const QPointF At = Font->rect().center();
        QWheelEvent Wheel(At, Font->mapToGlobal(At), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Font, &Wheel);
    }
    EXPECT_EQ(Font->currentText(), Before);
    EXPECT_EQ(Doc()->UndoCount(), Steps);
}

// Help and the website are addresses kept as settings; one that is no
// web address, or that no browser takes, is named in a message.
TEST_F(ImageEditorTest, HelpTellsWhenNoBrowserOpensItsAddress)
{
    QToolButton* Menu = FindButton(LangText(tx::CmdMenu));
    ASSERT_NE(Menu, nullptr);
    ConfigDT->Items(1)->Items(36).SetText(u"/usr/bin/true"_s);
    QString Told;
    QTimer::singleShot(0, [&Told] {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(Box, nullptr);
        Told = Box->text();
        Box->accept();
    });
    Trigger(*Menu, [](const QAction& Item) { return Item.text() == LangText(tx::MenuHelp); });
    EXPECT_EQ(Told, LangText(tx::NoBrowser).arg(u"/usr/bin/true"_s));
}

TEST_F(ImageEditorTest, UndoAtTheFirstStepAndRedoAtTheLastDoNothing)
{
    Click({20, 20});
    const int First = Doc()->UndoIndex();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc()->UndoIndex(), First);
    ChooseTool(TShapeType::shRectangle);
    Drag({100, 100}, {200, 160});
    const int Last = Doc()->UndoIndex();
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Doc()->UndoIndex(), Last);
    EXPECT_EQ(Doc()->ShapeCount(), 1);
}

TEST_F(ImageEditorTest, F3TogglesActualSizeAndSixteenfold)
{
    Window.View()->SetZoomPercent(100);
    Key(Qt::Key_F3);
    EXPECT_EQ(Window.View()->ZoomPercent(), 1600);
    Key(Qt::Key_F3);
    EXPECT_EQ(Window.View()->ZoomPercent(), 100);
}

TEST_F(ImageEditorTest, PasteWithThePointerOffThePictureGoesToTheViewCentre)
{
    ChooseTool(TShapeType::shRectangle);
    Drag({10, 10}, {50, 40});
    Key(Qt::Key_C, Qt::ControlModifier);
    QTest::mouseMove(Port(), ViewOf({-20, 150}));
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Doc()->ShapeCount(), 2);
    const QPoint Centre = Window.View()->PicturePoint(Port()->rect().center());
    // Copied objects keep their layout: their top-left corner goes there.
    const TRect Pasted = ShapeAt(1).SRect();
    EXPECT_NEAR(Pasted.Left, Centre.x(), 2);
    EXPECT_NEAR(Pasted.Top, Centre.y(), 2);
}

// A press held on the hand's slot opens its menu, which chooses the ruler.
TEST_F(ImageEditorTest, ALongPressOnASharedSlotChoosesItsOtherTool)
{
    TToolPanels& Panels = *Window.ToolPanels();
    QToolButton* Hand = Panels.ButtonOf(TToolGroup::tgTools, int(TShapeType::shHand));
    QToolButton* Ruler = Panels.ButtonOf(TToolGroup::tgTools, int(TShapeType::shRuler));
    ASSERT_TRUE(Hand->isVisible());
    QTest::mousePress(Hand, Qt::LeftButton);
    QTest::qWait(TToolPanels::LongPressMs / 2);
    EXPECT_EQ(Panels.SlotMenu(), nullptr); // not yet
    QTRY_VERIFY(Panels.SlotMenu() != nullptr);
    QTest::mouseRelease(Hand, Qt::LeftButton);
    EXPECT_EQ(Window.CurrentTool(), TShapeType::shArrow); // the press was no click
    const QList<QAction*> Items = Panels.SlotMenu()->actions();
    ASSERT_EQ(Items.size(), 2);
    EXPECT_TRUE(Items[0]->isChecked());
    Items[1]->trigger();
    Panels.SlotMenu()->close();
    EXPECT_EQ(Window.CurrentTool(), TShapeType::shRuler);
    EXPECT_TRUE(Ruler->isVisible());
    EXPECT_FALSE(Hand->isVisible());

    // A short click opens nothing.
    QTest::mouseClick(Ruler, Qt::LeftButton);
    QTest::qWait(TToolPanels::LongPressMs + 100);
    EXPECT_TRUE(Panels.SlotMenu() == nullptr || !Panels.SlotMenu()->isVisible());

    // The magic slots swap their buttons and start the chosen brush.
    QToolButton* Blur = Panels.ButtonOf(TToolGroup::tgMagic, 9);
    QTest::mousePress(Blur, Qt::LeftButton);
    QTRY_VERIFY(Panels.SlotMenu() != nullptr && Panels.SlotMenu()->isVisible());
    QTest::mouseRelease(Blur, Qt::LeftButton);
    Panels.SlotMenu()->actions()[1]->trigger();
    Panels.SlotMenu()->close();
    EXPECT_TRUE(Panels.ButtonOf(TToolGroup::tgMagic, 12)->isVisible());
    EXPECT_FALSE(Blur->isVisible());
    EXPECT_EQ(Doc()->EffectMode(), TEffectMode::emSharpening);
}

// Dragging the bottom-right canvas handle by (30, 20) grows the picture by
// as much on the right and at the bottom, in one step.
TEST_F(ImageEditorTest, ACanvasHandleDragResizesTheCanvas)
{
    Window.View()->SetZoomPercent(100);
    const QRect Handle = Doc()->CanvasHandleRects()[2];
    const QPoint From = Handle.center();
    const int Steps = Doc()->UndoCount();
    QTest::mouseMove(Port(), From);
    QTest::mousePress(Port(), Qt::LeftButton, {}, From);
    QTest::mouseMove(Port(), From + QPoint(15, 10));
    QTest::mouseMove(Port(), From + QPoint(30, 20));
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, From + QPoint(30, 20));
    EXPECT_EQ(QSize(Doc()->Width(), Doc()->Height()), QSize(430, 320));
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QSize(Doc()->Width(), Doc()->Height()), QSize(400, 300));
}

// The menu over the picture does not hold the window: the right press
// returns at once and the marching ants are not paused.
TEST_F(ImageEditorTest, TheMenuOverThePictureLetsTheWindowGoOn)
{
    QTest::mouseClick(Port(), Qt::RightButton, {}, ViewOf({100, 100}));
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(Menu, nullptr);
    EXPECT_FALSE(Doc()->Busing());
    QStringList Shown;
    for (const QAction* A : Menu->actions())
        if (!A->isSeparator())
            Shown << A->text();
    EXPECT_TRUE(Shown.contains(LangText(tx::EditPaste)));
    EXPECT_TRUE(Shown.contains(LangText(tx::EditGuides)));
    EXPECT_FALSE(Shown.contains(LangText(tx::EditCrop)));
    Menu->close();
}

// Turning the picture while a magic brush is on ends the brush first: it
// worked on the picture as it was.
TEST_F(ImageEditorTest, TurningThePictureEndsTheMagicBrushFirst)
{
    QToolButton* Mosaic = Window.ToolPanels()->ButtonOf(TToolGroup::tgMagic, 0);
    Mosaic->click();
    ASSERT_TRUE(Doc()->EffectDrawing());
    auto* Image = FindButton(LangText(tx::CmdImage));
    ASSERT_NE(Image, nullptr);
    Trigger(*Image, [](const QAction& Item) { return Item.text() == LangText(tx::RotateRight90); });
    EXPECT_FALSE(Doc()->EffectDrawing());
    EXPECT_FALSE(Mosaic->isChecked());
    EXPECT_EQ(QSize(Doc()->Width(), Doc()->Height()), QSize(300, 400));
    Drag({40, 60}, {200, 70}); // the arrow tool again, no brush
    EXPECT_EQ(Doc()->ControlMode(), TControlMode::cmObject);
}

// The zoom tool zooms at most once per 300 ms, however fast the clicks.
TEST_F(ImageEditorTest, TheZoomToolTakesOneStepPer300Ms)
{
    Window.View()->SetZoomPercent(100);
    QToolButton* Zoom = Window.ToolPanels()->ButtonOf(TToolGroup::tgTools, int(TShapeType::shZoom));
    Zoom->click();
    const QPoint At = ViewOf({200, 150});
    QTest::mouseClick(Port(), Qt::LeftButton, {}, At);
    const int Once = Window.View()->ZoomPercent();
    EXPECT_GT(Once, 100);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, ViewOf({200, 150}));
    EXPECT_EQ(Window.View()->ZoomPercent(), Once);
    QTest::qWait(350);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, ViewOf({200, 150}));
    EXPECT_GT(Window.View()->ZoomPercent(), Once);
}

// By default the wheel zooms while the whole picture fits, else scrolls.
TEST_F(ImageEditorTest, TheWheelZoomsAFittingPictureAndScrollsALargerOne)
{
    const auto WheelDown = [this] {
        const QPoint Mouse = Port()->rect().center();
        QWheelEvent Event(Mouse, Port()->mapToGlobal(Mouse), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Port(), &Event);
    };
    Window.View()->SetZoomPercent(100);
    WheelDown();
    EXPECT_LT(Window.View()->ZoomPercent(), 100);

    Window.View()->SetZoomPercent(800);
    const QPoint Before = Window.View()->Placement().Offset;
    WheelDown();
    EXPECT_EQ(Window.View()->ZoomPercent(), 800);
    EXPECT_NE(Window.View()->Placement().Offset, Before);
}

// Ctrl+Shift does what Alt does: a drag with it takes away from the region
// selection, as Shift adds to it.
TEST_F(ImageEditorTest, CtrlShiftTakesAwayFromTheSelectionAsAltDoes)
{
    Window.ToolPanels()->ButtonOf(TToolGroup::tgSelection, 0)->click();
    Drag({20, 20}, {120, 120});
    ASSERT_TRUE(Doc()->SelectionExists());
    const QRect Whole = Doc()->RegionSelection()->RegionRect();
    Drag({70, 0}, {200, 200}, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(Doc()->SelectionExists());
    const QRect Left = Doc()->RegionSelection()->RegionRect();
    EXPECT_EQ(Left.left(), Whole.left());
    EXPECT_LT(Left.width(), Whole.width() * 2 / 3);
    Drag({70, 0}, {200, 200}, Qt::ShiftModifier);
    EXPECT_GT(Doc()->RegionSelection()->RegionRect().width(), Whole.width());
}

// The region selection's keys: Ctrl+B copies merged, Ctrl+F fills it with
// the fill tool's colour and Ctrl+D drops it, each change one step.
TEST_F(ImageEditorTest, TheSelectionKeysCopyFillAndDrop)
{
    Window.ToolPanels()->ButtonOf(TToolGroup::tgSelection, 0)->click();
    Drag({20, 20}, {120, 120});
    ASSERT_TRUE(Doc()->SelectionExists());
    Key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(Doc()->PasteEnabled());

    const TColor32 Before = Doc()->SrcBmp().Pixel(60, 60);
    int Steps = Doc()->UndoCount();
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_NE(Doc()->SrcBmp().Pixel(60, 60), Before);
    EXPECT_EQ(Doc()->SrcBmp().Pixel(200, 200), Before); // outside the selection
    EXPECT_EQ(Doc()->UndoCount(), ++Steps);

    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(Doc()->SelectionExists());
    EXPECT_EQ(Doc()->UndoCount(), ++Steps);
    // Without a selection both do nothing.
    Key(Qt::Key_F, Qt::ControlModifier);
    Key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Doc()->UndoCount(), Steps);
}

// The selection tool's panel: its feather button asks for a radius that
// the selection takes in one step.
TEST_F(ImageEditorTest, TheFeatherButtonFeathersTheSelectionInOneStep)
{
    Window.ToolPanels()->ButtonOf(TToolGroup::tgSelection, ka::skRectangle)->click();
    auto* Panel = Window.findChild<TSelectionOptionsPanel*>();
    ASSERT_TRUE(Panel && Panel->isVisible());
    EXPECT_FALSE(Panel->FeatherButton()->isEnabled()); // nothing selected yet
    Drag({20, 20}, {120, 120});
    ASSERT_TRUE(Doc()->SelectionExists());
    ASSERT_TRUE(Panel->FeatherButton()->isEnabled());
    const int Steps = Doc()->UndoCount();
    int Proposed = -1;
    QTimer::singleShot(0, [&Proposed] {
        auto* Dialog = qobject_cast<TfrmFeatherAmount*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Proposed = Dialog->Amount();
        Dialog->editAmount->setValue(12);
        Dialog->accept();
    });
    Panel->FeatherButton()->click();
    EXPECT_EQ(Proposed, 10);
    EXPECT_EQ(Doc()->RegionSelection()->FeatherAmount(), 12);
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
    EXPECT_TRUE(Panel->FeatherButton()->text().contains(u"12"_s));
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(Doc()->SelectionExists());
    EXPECT_EQ(Doc()->RegionSelection()->FeatherAmount(), 0);
}

// The gradient tool's panel: the colours, mode and gradient chosen there
// are what the next drag paints.
TEST_F(ImageEditorTest, TheGradientPanelsChoicesReachTheFill)
{
    Window.ToolPanels()->ButtonOf(TToolGroup::tgTools, int(TShapeType::shGradientFill))->click();
    auto* Panel = Window.findChild<TGradientFillPanel*>();
    ASSERT_TRUE(Panel && Panel->isVisible());
    Panel->ForeButton()->Choose(0x0000FF); // red
    Panel->BackButton()->Choose(0xFF0000); // blue
    Panel->ModeButton(ka::gfRadial)->click();
    Q_EMIT Panel->ListMenu()->aboutToShow();
    ASSERT_GT(Panel->ListView()->count(), 2);
    Q_EMIT Panel->ListView()->itemClicked(Panel->ListView()->item(0)); // fore to back
    EXPECT_TRUE(Panel->ModeButton(ka::gfRadial)->isChecked());

    const int Steps = Doc()->UndoCount();
    Drag({200, 150}, {260, 150});
    EXPECT_EQ(Doc()->UndoCount(), Steps + 1);
    const TColor32 Centre = Doc()->SrcBmp().Pixel(200, 150);
    EXPECT_GT(ka::RedOf(Centre), 200);
    EXPECT_LT(ka::BlueOf(Centre), 50);
    // Radial: as blue behind the start as ahead of it (linear would be red).
    for (const QPoint At : {QPoint(130, 150), QPoint(270, 150), QPoint(200, 80)}) {
        SCOPED_TRACE(At.x());
        const TColor32 Edge = Doc()->SrcBmp().Pixel(At.x(), At.y());
        EXPECT_GT(ka::BlueOf(Edge), 200);
        EXPECT_LT(ka::RedOf(Edge), 50);
    }
}

// The pencil stroke tool's options live in its panel; what it sets is
// what the next picture and the panel show again.
TEST_F(ImageEditorTest, ThePencilPanelsSwitchesReachTheDocumentAndComeBack)
{
    ChooseTool(TShapeType::shLines);
    auto* Panel = Window.findChild<TPencilOptionsPanel*>();
    ASSERT_TRUE(Panel && Panel->isVisible());
    ASSERT_TRUE(Panel->EditableBox()->isChecked());
    Panel->EditableBox()->click();
    Panel->DebounceBox()->click();
    EXPECT_FALSE(Doc()->PencilEditable());
    EXPECT_FALSE(Doc()->PencilDebounce());
    ChooseTool(TShapeType::shRectangle);
    EXPECT_FALSE(Panel->isVisible());
    ChooseTool(TShapeType::shLines);
    EXPECT_FALSE(Panel->EditableBox()->isChecked());
    EXPECT_FALSE(Panel->DebounceBox()->isChecked());
    // A stroke drawn now is fixed: it cannot be picked and edited.
    Drag({40, 40}, {140, 90});
    ASSERT_EQ(Doc()->ShapeCount(), 1);
    EXPECT_TRUE(ShapeAt(0).Fixed());
    Panel->EditableBox()->click();
    Panel->DebounceBox()->click();
    EXPECT_TRUE(Doc()->PencilEditable());
}

// "Lock Guides" in the menu's guides submenu: checked from the setting,
// given to the picture at once and kept for the next menu.
TEST_F(ImageEditorTest, TheGuideLockIsAMenuCheckKeptAsASetting)
{
    const auto LockItem = [this]() -> QAction* {
        QTest::mouseClick(Port(), Qt::RightButton, {}, ViewOf({100, 100}));
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!Menu)
            return nullptr;
        for (QAction* A : Menu->actions())
            if (A->menu() && A->text() == LangText(tx::EditGuides))
                for (QAction* Item : A->menu()->actions())
                    if (Item->text() == LangText(tx::EditLockGuides))
                        return Item;
        return nullptr;
    };
    QAction* Lock = LockItem();
    ASSERT_NE(Lock, nullptr);
    EXPECT_FALSE(Lock->isChecked());
    Lock->trigger();
    EXPECT_TRUE(Doc()->LockGuides());
    QApplication::activePopupWidget()->close();
    Lock = LockItem();
    ASSERT_NE(Lock, nullptr);
    EXPECT_TRUE(Lock->isChecked());
    Lock->trigger();
    EXPECT_FALSE(Doc()->LockGuides());
    QApplication::activePopupWidget()->close();
}

// A magic tool chosen while a polygon is being clicked corner by corner
// stays off: the polygon is finished first.
TEST_F(ImageEditorTest, AMagicToolWaitsForAPolygonBeingClicked)
{
    ChooseTool(TShapeType::shPolygon);
    Click({40, 40});
    Click({140, 50});
    ASSERT_TRUE(Doc()->ShapeCreating());
    QToolButton* Mosaic = Window.ToolPanels()->ButtonOf(TToolGroup::tgMagic, 0);
    Mosaic->click();
    EXPECT_FALSE(Mosaic->isChecked());
    EXPECT_FALSE(Doc()->EffectDrawing());
    EXPECT_TRUE(Doc()->ShapeCreating());
    EXPECT_EQ(Window.CurrentTool(), TShapeType::shPolygon);
}

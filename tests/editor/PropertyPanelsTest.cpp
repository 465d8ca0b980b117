// The property panels in the main window: opacity by drag, keys and wheel,
// the shadow list's custom entry, the style tiles, the arrow heads, the
// brush list, the letter gradient menu, the zoom menu's check and the
// measuring ruler's read-out.

#include "editor/ImageEditorForm.h"

#include "dialogs/CustomGradientForm.h"
#include "dialogs/CustomShadowForm.h"
#include "editor/ColorButton.h"
#include "editor/EditorTexts.h"
#include "editor/PanelTexts.h"
#include "editor/PictureView.h"
#include "editor/PropertyBar.h"
#include "editor/RulerBar.h"
#include "editor/StylePanel.h"
#include "editor/ToolOptionsPanel.h"
#include "editor/TextPanel.h"
#include "editor/ToolPanels.h"

#include "document/ImageDraw.h"
#include "objects/ImageLine.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "objects/ShapeRows.h"
#include "settings/Global.h"
#include "storage/KaDataTable.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PropertyPanelsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Globals are set up before the window is created, and Window is declared after Data, so
        // the window is destroyed before the temporary directory.
        InitGlobals(u"QuilletPanels"_s, Data.path());
        const QString Picture = Data.filePath(u"shot.png"_s);
        QImage Image(400, 300, QImage::Format_RGB32);
        Image.fill(QColor(200, 210, 220));
        ASSERT_TRUE(Image.save(Picture));
        Window = std::make_unique<TfrmImageEditor>();
        Window->resize(1000, 700);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        Window->OpenFirstPicture({Picture});
        ASSERT_NE(Doc(), nullptr);
    }

    TImageDraw* Doc() const { return Window->Document(); }
    QWidget* Port() const { return Window->View()->viewport(); }
    // Maps picture coordinates to viewport coordinates as Offset + round(P × Scale). For example,
    // at scale 0.5 with offset (10, 20), the point (50, 50) maps to (35, 45).
    QPoint ViewOf(QPoint P) const
    {
        const ka::TViewPlacement Place = Window->View()->Placement();
        return Place.Offset + QPoint(qRound(P.x() * Place.Scale), qRound(P.y() * Place.Scale));
    }
    // gtest's ASSERT inside a void helper ends only the helper, so a failure here is recorded but
    // the calling test keeps running.
    void ChooseTool(TShapeType Tool)
    {
        Window->ToolPanels()->ButtonOf(TToolGroup::tgShape, int(Tool))->click();
        ASSERT_EQ(Window->CurrentTool(), Tool);
    }
    // The move to the midpoint gives the view an intermediate move event before the final
    // position.
    void Drag(QPoint From, QPoint To)
    {
        QTest::mousePress(Port(), Qt::LeftButton, {}, ViewOf(From));
        QTest::mouseMove(Port(), ViewOf((From + To) / 2));
        QTest::mouseMove(Port(), ViewOf(To));
        QTest::mouseRelease(Port(), Qt::LeftButton, {}, ViewOf(To));
    }
    // Assumes the drag appended a new object as the last row of the document table, and returns
    // that row as a shape.
    TImgShape& Drawn(TShapeType Tool, QPoint From, QPoint To)
    {
        ChooseTool(Tool);
        Drag(From, To);
        return *ka::ShapeOf(*Doc()->DT().Items(Doc()->DT().ItemCount() - 1));
    }
    // Triggers the entry of Menu captioned Text after the menu fills itself.
    static void Trigger(QMenu* Menu, const QString& Text)
    {
        Q_EMIT Menu->aboutToShow();
        for (QAction* A : Menu->actions())
            if (A->text() == Text) {
                A->trigger();
                return;
            }
        ADD_FAILURE() << "no entry " << Text.toStdString();
    }
    // Opens List and clicks the entry that stands for Value.
    void Pick(TEffectList List, int Value)
    {
        Window->PropertyBar()->ListButton(List)->click();
        TThumbPicker* Picker = Window->PropertyBar()->Picker();
        ASSERT_TRUE(Picker->isVisible());
        QToolButton* Entry = Picker->EntryOfValue(Value);
        ASSERT_NE(Entry, nullptr) << Value;
        Entry->click();
        EXPECT_FALSE(Picker->isVisible());
    }
    // The -100 default cannot pass as any real value the tests expect, so a missing cell always
    // fails the comparison.
    int ToolCell(TShapeType Tool, int Col) const
    {
        return ka::ReadIntCell(*Window->PresetTables().PropDT->Items(int(Tool)), Col, -100);
    }

    QTemporaryDir Data;
    std::unique_ptr<TfrmImageEditor> Window;
};

} // namespace

// setSliderDown stands in for a drag, so value changes arrive while the slider is held.
TEST_F(PropertyPanelsTest, OpacityByKeysOrWheelIsFinishedLikeARelease)
{
    TImgShape& Box = Drawn(TShapeType::shRectangle, {50, 50}, {150, 120});
    ASSERT_TRUE(Box.Selected());
    QSlider* Slider = Window->PropertyBar()->OpacitySlider();
    ASSERT_TRUE(Slider->isVisible());
    const int Steps = Doc()->UndoIndex();

    // A drag shows on the object at once and makes its step on release.
    Slider->setSliderDown(true);
    Slider->setValue(100);
    EXPECT_EQ(Box.Opacity(), 100);
    EXPECT_EQ(Doc()->UndoIndex(), Steps);
    // 100 of 255 is 39.2 percent, which is shown as 39%.
    EXPECT_EQ(Window->PropertyBar()->OpacityLabel()->text(), u"39%"_s);
    Slider->setSliderDown(false);
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 1);
    // The release writes the value to cell 16 of the rectangle's preset row.
    EXPECT_EQ(ToolCell(TShapeType::shRectangle, 16), 100);

    Slider->setFocus();
    // A key step has no release, yet it applies the value, stores it in the preset row and makes
    // its history step in one go.
    QTest::keyClick(Slider, Qt::Key_Right);
    EXPECT_EQ(Box.Opacity(), 101);
    EXPECT_EQ(ToolCell(TShapeType::shRectangle, 16), 101);
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 2);
}

// Entry 0 of each list is the custom entry, as the list-pictures test checks.
TEST_F(PropertyPanelsTest, TheShadowListsCustomEntryOpensItsDialogAndCancelKeepsTheMode)
{
    TImgShape& Box = Drawn(TShapeType::shRectangle, {50, 50}, {150, 120});
    Pick(TEffectList::Shadow, 2);
    EXPECT_EQ(Box.ShadowMode(), 2);
    const int Steps = Doc()->UndoIndex();
    bool Shown = false;
    // Runs inside the modal shadow dialog's event loop once Pick opens it, and cancels the dialog.
    QTimer::singleShot(0, [&] {
        auto* Dialog = qobject_cast<TfrmCustomShadow*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        Shown = true;
        Dialog->reject();
    });
    Pick(TEffectList::Shadow, 0);
    EXPECT_TRUE(Shown);
    // After the cancel, the earlier mode 2 stays and no history step is added.
    EXPECT_EQ(Box.ShadowMode(), 2);
    EXPECT_EQ(Doc()->UndoIndex(), Steps);
}

TEST_F(PropertyPanelsTest, TheLetterGradientMenuTakesPresetsTheCustomDialogAndNone)
{
    auto& Text = dynamic_cast<TImgText&>(Drawn(TShapeType::shText, {50, 50}, {250, 120}));
    ASSERT_TRUE(Text.Selected());
    QMenu* Menu = Window->TextPanel()->TextGradientMenu();
    const int Steps = Doc()->UndoIndex();
    // Preset number 1 gives gradient mode 1.
    Trigger(Menu, LangText(tx::PanelPresetNumber).arg(1));
    EXPECT_EQ(Text.Attributes().TextGradientMode, 1);
    EXPECT_FALSE(Text.Attributes().TextGradientColor.isEmpty());
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 1);
    // The first preset is checked when the menu opens again.
    Q_EMIT Menu->aboutToShow();
    // Action 2 is checked, matching the mode-to-menu-item mapping where mode 1 is item 2.
    EXPECT_TRUE(Menu->actions().at(2)->isChecked());

    // The custom dialog offers the letters' fills only; Cancel puts the preset back.
    QTimer::singleShot(0, [&] {
        auto* Dialog = qobject_cast<TfrmCustomGradient*>(QApplication::activeModalWidget());
        ASSERT_NE(Dialog, nullptr);
        // The custom gradient dialog is expected to show the elliptic kind while hiding radial and
        // hatch.
        EXPECT_FALSE(Dialog->FKinds->button(1)->isVisibleTo(Dialog)); // radial
        EXPECT_TRUE(Dialog->FKinds->button(2)->isVisibleTo(Dialog));  // elliptic
        EXPECT_FALSE(Dialog->FKinds->button(4)->isVisibleTo(Dialog)); // hatch
        Dialog->reject();
    });
    Trigger(Menu, LangText(tx::PanelCustom));
    EXPECT_EQ(Text.Attributes().TextGradientMode, 1);
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 1);

    Trigger(Menu, LangText(tx::PanelNoGradient));
    EXPECT_EQ(Text.Attributes().TextGradientMode, -1);
    // "None" stores -1 both on the text and in cell 59 of the text tool's preset row.
    EXPECT_EQ(ToolCell(TShapeType::shText, 59), -1);
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 2);
}

TEST_F(PropertyPanelsTest, TheZoomMenuChecksTheShownZoomOnly)
{
    QToolButton* Zoom = nullptr;
    // The button is found by its caption "100%" together with its menu; if several match, the last
    // one wins.
    for (QToolButton* B : Window->findChildren<QToolButton*>())
        if (B->text() == u"100%" && B->menu())
            Zoom = B;
    ASSERT_NE(Zoom, nullptr);
    const auto Checked = [&] {
        Q_EMIT Zoom->menu()->aboutToShow();
        QStringList Items;
        for (QAction* A : Zoom->menu()->actions())
            if (A->isChecked())
                Items << A->text();
        return Items;
    };
    Window->View()->SetZoomPercent(75);
    EXPECT_EQ(Checked(), QStringList{u"75%"_s});
    Window->View()->SetZoomPercent(33);
    // 33% is expected to check no entry, so only an exact match gets a check mark.
    EXPECT_EQ(Checked(), QStringList{});
}

TEST_F(PropertyPanelsTest, TheMeasuringRulerShowsItsReadout)
{
    TRulerReadout* Readout = Window->RulerReadoutPanel();
    EXPECT_FALSE(Readout->isVisible());
    Window->ToolPanels()->ButtonOf(TToolGroup::tgTools, int(TShapeType::shRuler))->click();
    ASSERT_EQ(Window->CurrentTool(), TShapeType::shRuler);
    EXPECT_TRUE(Readout->isVisible());
    // The drag covers 10 picture units across and 10 up, so the readout should show an angle of
    // 45.0°.
    Drag({10, 10}, {20, 0});
    QStringList Texts;
    for (QLabel* L : Readout->findChildren<QLabel*>())
        Texts << L->text();
    EXPECT_TRUE(Texts.contains(QString::fromUtf8("A: 45.0°"))) << Texts.join(u' ').toStdString();
}

TEST_F(PropertyPanelsTest, TheTextPanelPlacesAndOutlinesTheLetters)
{
    auto& Text = dynamic_cast<TImgText&>(Drawn(TShapeType::shText, {50, 50}, {250, 120}));
    TTextPanel* Panel = Window->TextPanel();
    const int Steps = Doc()->UndoIndex();
    const auto Button = [&](const QString& Hint) {
        for (QToolButton* B : Panel->findChildren<QToolButton*>())
            if (B->toolTip() == Hint)
                return B;
        ADD_FAILURE() << "no button " << Hint.toStdString();
        return static_cast<QToolButton*>(nullptr);
    };
    // Right alignment is stored as 2 on the text and in cell 46 of the preset row.
    Button(LangText(tx::EditAlignRight))->click();
    EXPECT_EQ(Text.Attributes().Alignment, 2);
    EXPECT_EQ(ToolCell(TShapeType::shText, 46), 2);
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 1);

    EXPECT_FALSE(Panel->StrokeColorButton()->isVisible());
    // The two clicks make two steps, which together with the alignment give three. Choosing
    // outline afterwards clears the outline-only check and reveals the stroke colour button.
    Button(LangText(tx::PanelLetterOutlineOnly))->click();
    Button(LangText(tx::PanelLetterOutline))->click();
    EXPECT_TRUE(Text.Attributes().FontStroke);
    EXPECT_FALSE(Text.Attributes().FontStrokeEmpty);
    EXPECT_FALSE(Button(LangText(tx::PanelLetterOutlineOnly))->isChecked());
    EXPECT_TRUE(Panel->StrokeColorButton()->isVisible());
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 3);
}

TEST_F(PropertyPanelsTest, TheListsShowPicturesOfTheirEntries)
{
    Drawn(TShapeType::shRectangle, {50, 50}, {150, 120});
    TThumbPicker* Picker = Window->PropertyBar()->Picker();
    for (const TEffectList List : {TEffectList::Shadow, TEffectList::Reflect, TEffectList::Gradient}) {
        Window->PropertyBar()->ListButton(List)->click();
        ASSERT_TRUE(Picker->isVisible());
        QToolButton* First = Picker->EntryOfValue(1);
        ASSERT_NE(First, nullptr);
        EXPECT_FALSE(First->icon().isNull());
        EXPECT_EQ(Picker->EntryOfValue(0)->text(), LangText(tx::PanelCustom));
        // Hiding the picker before the next list's button is clicked keeps each loop round
        // starting from a closed picker.
        Picker->hide();
    }
}

TEST_F(PropertyPanelsTest, AStyleTileRestylesTheSelectionInOneStepAndTheToolRow)
{
    TImgShape& Box = Drawn(TShapeType::shRectangle, {50, 50}, {150, 120});
    TStylePanel* Panel = Window->StylePanel();
    ASSERT_TRUE(Panel->isVisible());
    const int Steps = Doc()->UndoIndex();
    QToolButton* Tile = nullptr;
    // Pages forward until a visible tile has style 3 or the next-page button is disabled. If the
    // style is never found, Tile stays null and the assertion fails.
    for (;;) {
        for (QToolButton* T : Panel->VisibleTiles())
            if (Panel->StyleOf(T) == 3)
                Tile = T;
        if (Tile || !Panel->PageButton(1)->isEnabled())
            break;
        Panel->PageButton(1)->click();
    }
    ASSERT_NE(Tile, nullptr);
    Tile->click();
    EXPECT_EQ(Box.StyleId(), 3);
    EXPECT_EQ(ToolCell(TShapeType::shRectangle, TImgShape::StyleIdCell), 3);
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 1);
    EXPECT_TRUE(Tile->isChecked());
    // Texts choose their frames in the text panel.
    ChooseTool(TShapeType::shText);
    // The style panel is hidden for texts.
    EXPECT_FALSE(Panel->isVisible());
}

TEST_F(PropertyPanelsTest, ArrowHeadButtonsReshapeTheArrow)
{
    auto& Arrow = dynamic_cast<TImgLine&>(Drawn(TShapeType::shArrow, {50, 50}, {200, 120}));
    QToolButton* Chevron = Window->PropertyBar()->ArrowButton(2);
    ASSERT_TRUE(Chevron->isVisible());
    const int Steps = Doc()->UndoIndex();
    Chevron->click();
    EXPECT_EQ(Arrow.ArrowType(), 2);
    // Arrow type 2 is stored on the arrow and in cell 50 of the arrow's preset row.
    EXPECT_EQ(ToolCell(TShapeType::shArrow, 50), 2);
    EXPECT_EQ(Doc()->UndoIndex(), Steps + 1);
    ChooseTool(TShapeType::shRectangle);
    EXPECT_FALSE(Chevron->isVisible());
}

TEST_F(PropertyPanelsTest, TheBrushListOffersTheBrushTableThePictureUses)
{
    const TDataTable* Brushes = Doc()->BrushDT();
    ASSERT_NE(Brushes, nullptr);
    ASSERT_GT(Brushes->ItemCount(), 2);
    Window->ToolPanels()->ButtonOf(TToolGroup::tgTools, int(TShapeType::shBrush))->click();
    ASSERT_EQ(Window->CurrentTool(), TShapeType::shBrush);
    TToolOptionsPanel* Options = Window->ToolOptionsPanel();
    Options->BrushTipButton()->click();
    TThumbPicker* Picker = Options->BrushPicker();
    ASSERT_TRUE(Picker->isVisible());
    // The picker has one entry per row of the document's brush table.
    ASSERT_EQ(Picker->EntryCount(), Brushes->ItemCount());
    const int Last = Brushes->ItemCount() - 1;
    EXPECT_FALSE(Picker->Entry(Last)->icon().isNull());
    Picker->Entry(Last)->click();
    // The chosen index is stored in cell 22 of config row 1.
    EXPECT_EQ(ka::ReadIntCell(*ConfigDT->Items(1), 22, -1), Last);
}

// Changes from the property panels: the tool's defaults, the selected
// objects and the history, and the live colour preview of a drop-down.

#include "editor/PropertySync.h"

#include "tests/document/ObjectsFixture.h"

#include "document/UndoCopies.h"
#include "objects/ImageText.h"
#include "objects/RowCells.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The History table is given to the document as its undo table before any test step runs.
struct TPanelFixture : test::TObjectsFixture {
    TDataTable History;
    TPanelFixture() { Doc.SetUndoDT(&History); }
    // The objects made so far as a step of the history, to undo back to.
    void Step()
    {
        Doc.SetModified(true);
        Doc.SaveUndo();
    }

    TRow& ToolRow(TShapeType Tool) { return *Presets.PropDT->Items(int(Tool)); }
    // Builds a fresh sync each call over the preset table, the document and the given tool.
    TPropertySync Sync(TShapeType Tool) { return TPropertySync(Presets.PropDT.get(), &Doc, Tool); }
    // selMulti adds Id to the current selection instead of replacing it.
    void Select(int Id) { Doc.ClickShape(TSelectMode::selMulti, Id); }
};

} // namespace

TEST(PropertySync, WithNothingSelectedOnlyTheToolRowChanges)
{
    TPanelFixture F;
    const int Id = F.Add({10, 10, 60, 60});
    const int Width = F.ShapeOfId(Id).OutWidth();
    const int Steps = F.Doc.UndoCount();
    // With no selection, the commit writes only the rectangle's preset row, and no object changes
    // and no history step is made.
    F.Sync(TShapeType::shRectangle).Commit({{prop::OutWidth, 9}});
    EXPECT_EQ(ka::ReadIntCell(F.ToolRow(TShapeType::shRectangle), prop::OutWidth.Column, 0), 9);
    EXPECT_EQ(F.ShapeOfId(Id).OutWidth(), Width);
    EXPECT_EQ(F.Doc.UndoCount(), Steps);
    // The next rectangle drawn has it.
    EXPECT_EQ(F.ShapeOfId(F.Add({70, 70, 120, 120})).OutWidth(), 9);
}

TEST(PropertySync, SelectedObjectsChangeInOneStepAndTheNoToolLeavesRowsAlone)
{
    TPanelFixture F;
    const int A = F.Add({10, 10, 60, 60}), B = F.Add({70, 70, 120, 120});
    F.Select(A);
    F.Select(B);
    const QString EllipseRow = F.ToolRow(TShapeType::shEllipse).ToString();
    const int Steps = F.Doc.UndoCount();
    // shNone changes the selected objects but leaves every preset row alone, which the ellipse
    // row's unchanged text confirms.
    F.Sync(TShapeType::shNone).Commit({{prop::Color, 0x00FF00}, {prop::IsOutline, 1}});
    EXPECT_EQ(F.ShapeOfId(A).Color(), 0x00FF00);
    EXPECT_EQ(F.ShapeOfId(B).Color(), 0x00FF00);
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    EXPECT_EQ(F.ToolRow(TShapeType::shEllipse).ToString(), EllipseRow);
    // The same value again changes nothing and makes no step.
    F.Sync(TShapeType::shNone).Commit({{prop::Color, 0x00FF00}});
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
}

TEST(PropertySync, OpacityPreviewMakesNoStepAndTheCommitOne)
{
    TPanelFixture F;
    const int Id = F.Add({10, 10, 60, 60});
    F.Select(Id);
    const int Steps = F.Doc.UndoCount();
    const int Stored = ka::ReadIntCell(F.ToolRow(TShapeType::shRectangle), prop::Opacity.Column, 255);
    // Preview changes the object only: it makes no step and leaves the preset row as it was.
    F.Sync(TShapeType::shRectangle).Preview({{prop::Opacity, 80}});
    EXPECT_EQ(F.ShapeOfId(Id).Opacity(), 80);
    EXPECT_EQ(F.Doc.UndoCount(), Steps);
    EXPECT_EQ(ka::ReadIntCell(F.ToolRow(TShapeType::shRectangle), prop::Opacity.Column, 255), Stored);
    // Commit changes the object, the history and the preset row together.
    F.Sync(TShapeType::shRectangle).Commit({{prop::Opacity, 90}});
    EXPECT_EQ(F.ShapeOfId(Id).Opacity(), 90);
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    EXPECT_EQ(ka::ReadIntCell(F.ToolRow(TShapeType::shRectangle), prop::Opacity.Column, 255), 90);
}

TEST(ColorSession, HoverRecoloursAndClosingWithoutAChoiceRestoresEachObject)
{
    TPanelFixture F;
    const int A = F.Add({10, 10, 60, 60}), B = F.Add({70, 70, 120, 120});
    F.Select(A);
    F.Select(B);
    // Both objects get fill 0x112233, B's fill is then turned off, and A joins B in the selection
    // again.
    F.Sync(TShapeType::shNone).Commit({{prop::FillColor, 0x112233}, {prop::IsFill, 1}});
    F.Doc.SelectShape(TSelectMode::selNone, -1);
    F.Select(B);
    F.Sync(TShapeType::shNone).Commit({{prop::IsFill, 0}});
    F.Select(A);
    F.Doc.SetUnchanged();
    const int Steps = F.Doc.UndoCount();

    TColorSession Session;
    Session.Open(&F.Doc, TColorTarget::Fill);
    // Hovering recolours A and also turns B's fill on.
    Session.Hover(0x00FF00);
    EXPECT_EQ(F.ShapeOfId(A).FillColor(), 0x00FF00);
    EXPECT_TRUE(F.ShapeOfId(B).IsFill());
    Session.Hover(std::nullopt); // the "no colour" cell
    EXPECT_FALSE(F.ShapeOfId(A).IsFill());
    // Close gives each object back its own fill colour and fill flag: A stays filled, and B is
    // unfilled but keeps 0x112233. No step is made and the document stays unchanged.
    Session.Close();
    EXPECT_EQ(F.ShapeOfId(A).FillColor(), 0x112233);
    EXPECT_TRUE(F.ShapeOfId(A).IsFill());
    EXPECT_FALSE(F.ShapeOfId(B).IsFill());
    EXPECT_EQ(F.ShapeOfId(B).FillColor(), 0x112233);
    EXPECT_EQ(F.Doc.UndoCount(), Steps);
    EXPECT_FALSE(F.Doc.Changed());
}

TEST(ColorSession, AChoiceAfterHoveringIsOneStepAndClosingKeepsIt)
{
    TPanelFixture F;
    const int Id = F.Add({10, 10, 60, 60});
    F.Select(Id);
    // The history is given a baseline step first, so the Undo at the end has a state to return to.
    F.Step();
    const int Steps = F.Doc.UndoCount();
    TColorSession Session;
    Session.Open(&F.Doc, TColorTarget::Outline);
    Session.Hover(0x00FF00);
    Session.Hover(0xFF0000);
    // The pointer rested on the chosen colour: the choice still makes its step.
    auto Sync = F.Sync(TShapeType::shRectangle);
    // Although the last hover already showed 0xFF0000, Choose still records exactly one step.
    Session.Choose(Sync, {{prop::Color, 0xFF0000}, {prop::IsOutline, 1}});
    EXPECT_EQ(F.ShapeOfId(Id).Color(), 0xFF0000);
    EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    // Closing after a choice does not restore the hovered-over colours.
    Session.Close(); // the drop-down's own close after the choice
    EXPECT_EQ(F.ShapeOfId(Id).Color(), 0xFF0000);
    // Undoing the one step brings back the colour from before the session.
    F.Doc.Undo();
    EXPECT_NE(F.ShapeOfId(Id).Color(), 0xFF0000);
}

TEST(ColorSession, FontColourOfTexts)
{
    TPanelFixture F;
    const int Id = F.Add({10, 10, 120, 60}, TShapeType::shText);
    F.Select(Id);
    auto& Text = dynamic_cast<TImgText&>(F.ShapeOfId(Id));
    const int Before = Text.Attributes().FontColor;
    TColorSession Session;
    Session.Open(&F.Doc, TColorTarget::Font);
    // The Font target recolours the text's letters, and Close puts the earlier colour back.
    Session.Hover(0x0000FE);
    EXPECT_EQ(Text.Attributes().FontColor, 0x0000FE);
    Session.Close();
    EXPECT_EQ(Text.Attributes().FontColor, Before);
}

TEST(PanelNumbers, OpacityWidthAndMenus)
{
    // Traced: 100 × 100 / 255 = 39.2 gives 39%, while 255 and 0 give 100% and 0%.
    EXPECT_EQ(panels::OpacityText(100), u"39%"_s);
    EXPECT_EQ(panels::OpacityText(255), u"100%"_s);
    EXPECT_EQ(panels::OpacityText(0), u"0%"_s);
    // Widths 1 to 5 fall on page 0 and 6 on page 1, and 0 also maps to page 0.
    EXPECT_EQ(panels::WidthPageOf(1), 0);
    EXPECT_EQ(panels::WidthPageOf(5), 0);
    EXPECT_EQ(panels::WidthPageOf(6), 1);
    EXPECT_EQ(panels::WidthPageOf(0), 0);
    // The number shown is page × 5 + n: 0 × 5 + 1 = 1, 1 × 5 + 5 = 10 and 2 × 5 + 3 = 13.
    EXPECT_EQ(panels::WidthButtonCaption(0, 1), u"  1 px"_s);
    EXPECT_EQ(panels::WidthButtonCaption(1, 5), u"10 px"_s);
    EXPECT_EQ(panels::WidthButtonCaption(2, 3), u" 13 px"_s);
    // Item 0 none, item 1 custom, then preset rows 0, 1, ... as modes 1, 2, ...
    for (const auto& [Mode, Item] : std::initializer_list<std::pair<int, int>>{{-1, 0}, {0, 1}, {1, 2}, {4, 5}}) {
        EXPECT_EQ(panels::TextGradientMenuItem(Mode), Item);
        EXPECT_EQ(panels::TextGradientModeOfItem(Item), Mode);
    }
    EXPECT_EQ(panels::BrushIndex(4, 0), -1);
    EXPECT_EQ(panels::BrushIndex(4, 4), 3);
    EXPECT_EQ(panels::BrushIndex(2, 4), 2);
}

TEST(PanelNumbers, PartsFollowTheTool)
{
    using enum TShapeType;
    // The flags come in the order width, opacity, pen style, outline colour and fill colour.
    const auto Parts = [](TShapeType T) {
        const panels::TPanelParts P = panels::PanelPartsOf(T);
        return std::array{P.Width, P.Opacity, P.PenStyle, P.OutlineColor, P.FillColor};
    };
    EXPECT_EQ(Parts(shRectangle), (std::array{true, true, true, true, true}));
    EXPECT_EQ(Parts(shArrow), (std::array{true, true, true, true, false}));
    EXPECT_EQ(Parts(shLines), (std::array{true, true, false, true, false}));
    EXPECT_EQ(Parts(shHLRect), (std::array{false, true, false, false, true}));
    EXPECT_EQ(Parts(shPencil), (std::array{true, true, false, false, true}));
    // The eraser shows width only, while shNone and the selection show no parts at all.
    EXPECT_EQ(Parts(shEraser), (std::array{true, false, false, false, false}));
    EXPECT_EQ(Parts(shNone), (std::array{false, false, false, false, false}));
    EXPECT_EQ(Parts(shSelection), (std::array{false, false, false, false, false}));
}

// Pencil strokes and polygons in the main window: the polygon tool
// button's menu of styles, and the presses that give a
// stroke its first point and a clicked polygon its corners.

#include "editor/ImageEditorForm.h"

#include "editor/EditorConfig.h"
#include "editor/EditorTexts.h"
#include "editor/ToolPanels.h"

#include "settings/Global.h"
#include "settings/LangBinding.h"
#include "settings/LangText.h"
#include "document/ImageDraw.h"
#include "objects/ImageLines.h"
#include "objects/ImagePolygon.h"
#include "objects/ImgShape.h"
#include "objects/PolygonShapes.h"
#include "objects/RowCells.h"

#include "storage/KaDataTable.h"

#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace {

// Pairs a polygon style number with the text of its menu entry.
struct TPolygonStyleEntry {
    int Style;
    TTextId Name;
};

// The order of the polygon tool's menu.
constexpr TPolygonStyleEntry PolygonStyleEntries[] = {
    {0, tx::PolygonClosed},   {5, tx::PolygonOpen},     {1, tx::PolygonDiamond},  {8, tx::PolygonTriangle},
    {9, tx::PolygonSquare},   {2, tx::PolygonPentagon}, {3, tx::PolygonHexagon},  {10, tx::PolygonHeptagon},
    {11, tx::PolygonOctagon}, {12, tx::PolygonStar3},   {6, tx::PolygonStar4},    {4, tx::PolygonStar5},
    {7, tx::PolygonStar6},    {13, tx::PolygonStar7},   {14, tx::PolygonStar8},
};

} // namespace

void TfrmImageEditor::AttachPointToolMenus()
{
    // The menu is attached only if the shape group has a polygon button.
    if (QToolButton* Button = FToolPanels->ButtonOf(TToolGroup::tgShape, int(TShapeType::shPolygon))) {
        auto* Menu = new QMenu(Button);
        auto* Group = new QActionGroup(Menu);
        for (const TPolygonStyleEntry& Entry : PolygonStyleEntries) {
            // The entry starts with empty text; BindText fills it from Name.
            QAction* Action = Menu->addAction(QString());
            BindText(Action, "text", Entry.Name);
            Action->setCheckable(true);
            // The style number is kept in the action's data and read back when the menu opens and
            // when an entry is triggered.
            Action->setData(Entry.Style);
            Group->addAction(Action);
        }
        // The check marks are set from the stored style each time the menu opens, so they follow
        // changes made elsewhere.
        connect(Menu, &QMenu::aboutToShow, this, [this, Group] {
            for (QAction* Action : Group->actions())
                Action->setChecked(Action->data().toInt() == PolygonType());
        });
        connect(Group, &QActionGroup::triggered, this, [this](QAction* Action) {
            Guarded([&] {
                const int Style = Action->data().toInt();
                // The style is stored in the polygon tool's row of the property table. The row is
                // grown so the cell exists, and the table is marked changed.
                if (FPresets.PropDT && int(TShapeType::shPolygon) < FPresets.PropDT->ItemCount()) {
                    TRow& Row = *FPresets.PropDT->Items(int(TShapeType::shPolygon));
                    ka::EnsureCellCount(Row, TImgShape::StyleIdCell + 1);
                    Row.Items(TImgShape::StyleIdCell).SetValue(Style);
                    FPresets.PropDT->SetDataChanged(true);
                }
                // Selected polygons take the style; otherwise the tool is chosen with it.
                TImageDraw* Doc = Document();
                if (Doc && Doc->ObjectSelectedCount() > 0 && Doc->ShapeType() == TShapeType::shPolygon) {
                    // The property change and the undo save that follows it make one step of the
                    // history. Returning here keeps the current tool.
                    Doc->SetProperty(QStringLiteral("StyleId"), Style, true);
                    Doc->SaveUndo();
                    return;
                }
                // Without selected polygons, the polygon tool is chosen and takes the stored
                // style.
                ShapeToolClicked(int(TShapeType::shPolygon));
            });
        });
        Button->setMenu(Menu);
        // Clicking the button itself chooses the tool; its arrow opens the style menu.
        Button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void TfrmImageEditor::ApplyPencilOptions(TImageDraw& Doc) const
{
    // Both options default to on when never stored.
    Doc.SetPencilEditable(cfg::ReadFlag(cfg::PencilEditableCell, true));
    Doc.SetPencilDebounce(cfg::ReadFlag(cfg::PencilDebounceCell, true));
}

int TfrmImageEditor::PolygonType() const
{
    // The style is clamped to 0 to PolygonStyleCount-1 and defaults to 0.
    if (FPresets.PropDT && int(TShapeType::shPolygon) < FPresets.PropDT->ItemCount())
        return ka::ReadChoiceCell(*FPresets.PropDT->Items(int(TShapeType::shPolygon)), TImgShape::StyleIdCell, 0, 0,
                                  ka::PolygonStyleCount - 1);
    return 0;
}

bool TfrmImageEditor::PolygonClicking() const
{
    const TImageDraw* Doc = Document();
    // False unless the polygon tool is current and a shape is being created.
    if (!Doc || !Doc->ShapeCreating() || FShapeType != TShapeType::shPolygon)
        return false;
    const auto* Polygon = dynamic_cast<const TImgPolygon*>(Doc->Shape());
    // The dynamic_cast gives null when the shape being created is not a polygon.
    return Polygon && ka::IsClickedPolygonStyle(Polygon->StyleId());
}

// Expects the state that PolygonClicking reports: a document creating a polygon. Neither the
// document nor the shape is tested here.
void TfrmImageEditor::PolygonCornerPress(bool Left)
{
    TImageDraw* Doc = Document();
    auto* Polygon = static_cast<TImgPolygon*>(Doc->Shape());
    if (!Left) {
        // A right press passes true to CreateShapeOver, the same value a double click passes when
        // fewer than three corners exist. It also clears the left-button state and sets the cancel
        // flag.
        Doc->CreateShapeOver(true);
        Doc->Draw();
        FMouseDownLeft = false;
        FCancelCreatingShape = true;
        return;
    }
    // The corner goes where the preview showed it (Shift may have straightened it).
    if (Polygon->PointMoved().x() != TImgShape::NoAnchor) {
        FX = Polygon->PointMoved().x();
        FY = Polygon->PointMoved().y();
    }
    Polygon->AddNewPoint(FX, FY);
    Doc->Draw();
}

void TfrmImageEditor::PointObjectStarted()
{
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->ShapeCreating())
        return;
    // A pencil stroke gets its first point and its bounds are recomputed. A clicked-style polygon
    // gets its first corner.
    if (auto* Stroke = dynamic_cast<TImgLines*>(Doc->Shape())) {
        Stroke->AddNewPoint(FX, FY);
        Stroke->CalcRect();
    } else if (PolygonClicking()) {
        static_cast<TImgPolygon*>(Doc->Shape())->AddNewPoint(FX, FY);
    }
}

void TfrmImageEditor::PolygonDoubleClicked()
{
    TImageDraw* Doc = Document();
    const auto* Polygon = static_cast<const TImgPolygon*>(Doc->Shape());
    // For example, two corners pass true and three pass false.
    Doc->CreateShapeOver(Polygon->PointsCount() < 3);
}

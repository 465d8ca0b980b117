// The colour button with its drop-down grid and the colour dialog.

#include "editor/ColorButton.h"

#include "editor/PanelTexts.h"

#include "common/Color32.h"
#include "objects/RowCells.h"
#include "settings/Global.h"
#include "settings/LangBinding.h"
#include "storage/KaDataTable.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

#include <array>

namespace {

// Cells of the configuration's row 1.
constexpr int DialogLeftCell = 9;
constexpr int DialogTopCell = 10;
// Holds the dialog's custom colours as decimal table colours joined by "."; Ask reads it before
// showing the dialog and writes it afterwards.
constexpr int CustomColorsCell = 11;

// Grid geometry in pixels: 8 columns of 18-pixel squares with 2-pixel gaps. The 48 colours
// therefore make 6 rows, and the grid is 2 + 8 * 20 = 162 pixels wide.
constexpr int Columns = 8;
constexpr int Cell = 18;
constexpr int Gap = 2;

// The grid's colours as 0xRRGGBB, row by row: greys, then the hues from
// deep to pale.
constexpr std::array<int, 48> GridColors = {
    0x000000, 0x404040, 0x808080, 0xA0A0A0, 0xC0C0C0, 0xE0E0E0, 0xF0F0F0, 0xFFFFFF,
    0x800000, 0xFF0000, 0xFF6600, 0xFFCC00, 0xFFFF00, 0x99CC00, 0x00B050, 0x008000,
    0x003366, 0x0066CC, 0x0099FF, 0x00CCFF, 0x33CCCC, 0x006666, 0x7030A0, 0xCC00CC,
    0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFCCFF,
    0x993300, 0x996633, 0x808000, 0x336600, 0x003300, 0x000080, 0x333399, 0x660066,
    0xC00000, 0xE46C0A, 0x9BBB59, 0x4BACC6, 0x4F81BD, 0x1F497D, 0x8064A2, 0xF79646,
};

// Sets the alpha byte to opaque before converting a 0xRRGGBB grid entry to a table colour.
int TableOf(int Rgb)
{
    return ka::Color32ToTableColor(0xFF000000u | std::uint32_t(Rgb));
}

QColor QColorOf(int TableColor)
{
    return QColor::fromRgb(ka::TableColorToColor32(TableColor));
}

// The grid inside the drop-down: reports the colour under the pointer.
class TColorGrid : public QWidget {
public:
    // Mouse tracking delivers moves without a pressed button, which hovering needs. The height
    // adds one row for the "no colour" strip when it is allowed: 2 + 7 * 20 = 142 pixels with it,
    // 122 without.
    TColorGrid(bool AllowNone, QWidget* Parent) : QWidget(Parent), FAllowNone(AllowNone)
    {
        setMouseTracking(true);
        const int Rows = int(GridColors.size()) / Columns;
        setFixedSize(Gap + Columns * (Cell + Gap), Gap + (Rows + (AllowNone ? 1 : 0)) * (Cell + Gap));
    }

    // Set by the owner. Either may be empty, and each is checked before it is called. nullopt
    // stands for "no colour".
    std::function<void(std::optional<int>)> OnHover;
    std::function<void(std::optional<int>)> OnChoose;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter P(this);
        if (FAllowNone) {
            // A white swatch struck through in red, then the words.
            const QRect R = NoneRect();
            const QRect Swatch(R.left(), R.top(), Cell, Cell);
            P.fillRect(Swatch, Qt::white);
            P.setPen(Qt::gray);
            P.drawRect(Swatch.adjusted(0, 0, -1, -1));
            P.setPen(QPen(Qt::red, 2));
            P.drawLine(Swatch.bottomLeft() + QPoint(2, -2), Swatch.topRight() + QPoint(-2, 2));
            P.setPen(palette().color(QPalette::Text));
            P.drawText(R.adjusted(Cell + 6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, LangText(tx::PanelNoColor));
        }
        for (int i = 0; i < int(GridColors.size()); ++i) {
            const QRect R = CellRect(i);
            // fromRgb ignores the alpha byte, so the 0xRRGGBB entries paint opaque. The hot cell
            // is outlined in the highlight colour at width 2, the others in grey.
            P.fillRect(R, QColor::fromRgb(QRgb(GridColors[std::size_t(i)])));
            P.setPen(i == FHot ? QPen(palette().color(QPalette::Highlight), 2) : QPen(Qt::gray));
            P.drawRect(R.adjusted(0, 0, -1, -1));
        }
        // The "no colour" strip, when hot, gets the same highlight outline as a hot cell.
        if (FHot == NoneIndex) {
            P.setPen(QPen(palette().color(QPalette::Highlight), 2));
            P.drawRect(NoneRect().adjusted(0, 0, -1, -1));
        }
    }

    void mouseMoveEvent(QMouseEvent* Event) override
    {
        // Repaints and reports only when the hot index changes, so resting on one cell emits
        // Hovered once. Moving into a gap clears the highlight without emitting anything.
        const int Hot = IndexAt(Event->position().toPoint());
        if (Hot == FHot)
            return;
        FHot = Hot;
        update();
        if (Hot != NoIndex && OnHover)
            OnHover(ColorOf(Hot));
    }

    void mouseReleaseEvent(QMouseEvent* Event) override
    {
        // A colour is chosen on release over a cell or the strip; a release in a gap does nothing.
        const int At = IndexAt(Event->position().toPoint());
        if (At != NoIndex && OnChoose)
            OnChoose(ColorOf(At));
    }

private:
    // Any index of 0 or more is a grid cell, -1 is the strip, and -2 is nothing under the pointer.
    static constexpr int NoIndex = -2;
    static constexpr int NoneIndex = -1;

    // The strip spans the full width inside the gaps, one cell high, at the top.
    QRect NoneRect() const { return {Gap, Gap, width() - 2 * Gap, Cell}; }
    QRect CellRect(int i) const
    {
        // With the strip present, cells move down by one cell plus a gap. Example: i = 9 is column
        // 1, row 1, so x = 2 + 20 = 22 and y = 2 + 20 + 20 = 42.
        const int Top = FAllowNone ? Cell + Gap : 0;
        return {Gap + (i % Columns) * (Cell + Gap), Gap + Top + (i / Columns) * (Cell + Gap), Cell, Cell};
    }
    int IndexAt(QPoint P) const
    {
        // The strip is tested first. It and the cells never overlap, because the cells start at y
        // = 22 and the strip ends at y = 19.
        if (FAllowNone && NoneRect().contains(P))
            return NoneIndex;
        for (int i = 0; i < int(GridColors.size()); ++i)
            if (CellRect(i).contains(P))
                return i;
        return NoIndex;
    }
    // Called only with NoneIndex or a valid cell index, because both callers filter out NoIndex
    // first.
    static std::optional<int> ColorOf(int Index)
    {
        if (Index == NoneIndex)
            return std::nullopt;
        return TableOf(GridColors[std::size_t(Index)]);
    }

    bool FAllowNone;
    int FHot = NoIndex;
};

TRow* ConfigRow()
{
    // nullptr when the configuration table is absent or has no row 1. Ask then works without
    // stored colours or a stored place.
    return ConfigDT && ConfigDT->ItemCount() > 1 ? ConfigDT->Items(1) : nullptr;
}

} // namespace

TColorButton::TColorButton(bool AllowNone, QWidget* Parent) : QToolButton(Parent)
{
    // MenuButtonPopup splits the button into a face and an arrow; the clicked connection below
    // makes the face open the menu too.
    setPopupMode(QToolButton::MenuButtonPopup);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    FMenu = new QMenu(this);
    auto* Grid = new TColorGrid(AllowNone, FMenu);
    auto* GridAction = new QWidgetAction(FMenu);
    GridAction->setDefaultWidget(Grid);
    FMenu->addAction(GridAction);
    Grid->OnHover = [this](std::optional<int> C) { Q_EMIT Hovered(C); };
    // Closes the drop-down and then chooses, which sets FChosen, repaints the face and emits
    // Chosen.
    Grid->OnChoose = [this](std::optional<int> C) {
        FMenu->close();
        Choose(C);
    };
    FMenu->addSeparator();
    BindText(FMenu->addAction(QString(), this, &TColorButton::OpenDialog), "text", tx::PanelMoreColors);
    BindText(FMenu->addAction(QString(), this, [this] { Q_EMIT PickFromScreen(); }), "text", tx::PanelPickScreen);
    // FChosen is reset on every opening, so Closed reports only what happened during that opening.
    connect(FMenu, &QMenu::aboutToShow, this, [this] {
        FChosen = false;
        Q_EMIT Opening();
    });
    connect(FMenu, &QMenu::aboutToHide, this, [this] { Q_EMIT Closed(FChosen); });
    setMenu(FMenu);
    // A click on the face opens the drop-down too: the face has no action of its own.
    connect(this, &QToolButton::clicked, this, &QToolButton::showMenu);
    // FColor starts empty, so the first face shows "no colour".
    Repaint();
}

void TColorButton::SetColor(std::optional<int> Color)
{
    FColor = Color;
    Repaint();
}

void TColorButton::Choose(std::optional<int> Color)
{
    FChosen = true;
    SetColor(Color);
    Q_EMIT Chosen(Color);
}

void TColorButton::OpenDialog()
{
    // The drop-down is closing: a choice in the dialog counts as its choice.
    FChosen = true;
    // The dialog starts at the current colour, or at table colour 0 when there is none. A cancel
    // leaves the colour as it was.
    if (const auto Color = colordialog::Ask(FColor.value_or(0), window()))
        Choose(*Color);
}

void TColorButton::Repaint()
{
    // The face is an icon of iconSize, 16 by 16 pixels: filled with the colour, or white with a
    // red diagonal for none, and framed in grey either way.
    QPixmap Face(iconSize());
    Face.fill(Qt::white);
    QPainter P(&Face);
    if (FColor) {
        P.fillRect(Face.rect(), QColorOf(*FColor));
    } else {
        P.setPen(QPen(Qt::red, 2));
        P.drawLine(Face.rect().bottomLeft(), Face.rect().topRight());
    }
    P.setPen(Qt::gray);
    P.drawRect(Face.rect().adjusted(0, 0, -1, -1));
    // Painting ends before the pixmap is turned into the icon.
    P.end();
    setIcon(QIcon(Face));
}

std::optional<int> colordialog::Ask(int Initial, QWidget* Parent)
{
    TRow* Row = ConfigRow();
    if (Row) {
        // Entries beyond the dialog's custom slots are ignored; slots without a stored entry keep
        // what they hold.
        const QStringList Custom = ka::ReadTextCell(*Row, CustomColorsCell).split(u'.', Qt::SkipEmptyParts);
        for (int i = 0; i < Custom.size() && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, QColorOf(Custom[i].toInt()));
    }
    QColorDialog Dialog(QColorOf(Initial), Parent);
    Dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Where it was last, when that is still on a screen (the first start
    // stores a place far off every screen).
    if (Row) {
        const QPoint Last(ka::ReadIntCell(*Row, DialogLeftCell, 0), ka::ReadIntCell(*Row, DialogTopCell, 0));
        // The dialog is moved only when a point 20 pixels in from the stored corner lies on some
        // screen; otherwise it keeps its default place.
        if (QGuiApplication::screenAt(Last + QPoint(20, 20)))
            Dialog.move(Last);
    }
    const bool Ok = Dialog.exec() == QDialog::Accepted;
    // Place and custom colours are stored whether the dialog was accepted or cancelled. The row is
    // grown first so that cells 9 to 11 exist.
    if (Row) {
        ka::EnsureCellCount(*Row, CustomColorsCell + 1);
        Row->Items(DialogLeftCell).SetValue(Dialog.x());
        Row->Items(DialogTopCell).SetValue(Dialog.y());
        QStringList Custom;
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            Custom << QString::number(ka::Color32ToTableColor(QColorDialog::customColor(i).rgba()));
        Row->Items(CustomColorsCell).SetText(Custom.join(u'.'));
        ConfigDT->SetDataChanged(true);
    }
    if (!Ok)
        return std::nullopt;
    // Alpha is forced opaque before the conversion to a table colour.
    return ka::Color32ToTableColor(Dialog.selectedColor().rgba() | 0xFF000000u);
}

// The main window's widgets: command bar, tool groups, picture view, text
// panel and status line, and the state of the commands.

#include "editor/ImageEditorForm.h"

#include "editor/EditorTexts.h"
#include "editor/EffectBrushPanel.h"
#include "editor/FreeShapePanel.h"
#include "editor/GeometryTexts.h"
#include "editor/Icons.h"
#include "editor/PictureView.h"
#include "editor/PreviewPane.h"
#include "editor/PropertyBar.h"
#include "editor/StylePanel.h"
#include "editor/RulerBar.h"
#include "editor/ToolOptionsPanel.h"
#include "editor/TextPanel.h"
#include "editor/ToolPanels.h"
#include "editor/ZoomSteps.h"

#include "dialogs/EffectTexts.h"
#include "dialogs/PrintTexts.h"
#include "settings/Global.h"
#include "settings/LangBinding.h"
#include "settings/Skins.h"
#include "common/Color32.h"
#include "document/ImageDraw.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QColor>
#include <QtGui/QKeySequence>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

// A table colour (0x00BBGGRR) as a style sheet's "#RRGGBB".
QString SheetColor(int TableColor)
{
    // QColor::name yields the seven-character "#rrggbb" form, so the table colour's top byte never
    // reaches the style sheet.
    return QColor::fromRgb(ka::TableColorToColor32(TableColor)).name();
}

// Builds a toolbar button that opens Menu on any press, since InstantPopup gives it no action of
// its own; one text id serves as both caption and tip. The button is returned so a caller can keep
// it, as sbEffects is kept for UpdateCommandState.
QToolButton* MenuButton(QToolBar* Bar, const QIcon& Icon, TTextId Text, QMenu* Menu)
{
    auto* Button = new QToolButton(Bar);
    Button->setIcon(Icon);
    BindText(Button, "text", Text);
    BindText(Button, "toolTip", Text);
    Button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Button->setPopupMode(QToolButton::InstantPopup);
    Button->setMenu(Menu);
    Bar->addWidget(Button);
    return Button;
}

} // namespace

// The command bar comes first, then the side column, the view column and the preview pane, and
// last the status line, the pane toggle and the colours. The side column's order comes from
// inserting each widget after the index of one already placed, so it holds no matter how many
// panels CreateOptionPanels adds. Traced: ToolPanels, StylePanel, PropertyBar, ToolOptions, the
// option panels, TextPanel, FreeShapePanel, EffectBrushPanel, then the stretch that keeps them at
// the top.
void TfrmImageEditor::CreateLayout()
{
    CreateCommandBar();

    auto* Central = new QWidget(this);
    auto* Row = new QHBoxLayout(Central);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(0);

    auto* Left = new QScrollArea(Central);
    FToolSide = Left;
    Left->setObjectName(QStringLiteral("ToolSide"));
    Left->setWidgetResizable(true);
    Left->setFrameShape(QFrame::NoFrame);
    Left->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* Side = new QWidget(Left);
    auto* SideColumn = new QVBoxLayout(Side);
    SideColumn->setContentsMargins(0, 0, 0, 0);
    FToolPanels = new TToolPanels(Side);
    // AttachPointToolMenus runs here because it needs FToolPanels, which exists only from the line
    // above.
    AttachPointToolMenus();
    SideColumn->addWidget(FToolPanels);
    FTextPanel = new TTextPanel(Side);
    SideColumn->addWidget(FTextPanel);
    CreatePropertyBar(Side);
    SideColumn->insertWidget(SideColumn->indexOf(FToolPanels) + 1, FPropertyBar);
    SideColumn->insertWidget(SideColumn->indexOf(FPropertyBar) + 1, FToolOptions);
    CreateOptionPanels(Side, *SideColumn, SideColumn->indexOf(FToolOptions) + 1);
    CreateStylePanel(Side);
    // Index 1 is the slot just below the tool groups, so the style panel pushes the property bar
    // and everything after it down one place.
    SideColumn->insertWidget(SideColumn->indexOf(FToolPanels) + 1, FStylePanel);
    FFreeShapePanel = new TFreeShapePanel(Side);
    SideColumn->addWidget(FFreeShapePanel);
    ConnectFreeShapePanel();
    FEffectBrushPanel = new TEffectBrushPanel(Side);
    SideColumn->addWidget(FEffectBrushPanel);
    ConnectEffectBrushPanel();
    SideColumn->addStretch();
    Left->setWidget(Side);
    // Room for the tool groups beside a scroll bar, which appears on small screens.
    Left->setFixedWidth(FToolPanels->sizeHint().width() + Left->verticalScrollBar()->sizeHint().width() + 4);
    Row->addWidget(Left);

    // The view above the strip of open pictures (added with the open-file list).
    auto* ViewColumn = new QWidget(Central);
    ViewColumn->setObjectName(QStringLiteral("pnlImage"));
    auto* ViewLayout = new QVBoxLayout(ViewColumn);
    ViewLayout->setContentsMargins(0, 0, 0, 0);
    ViewLayout->setSpacing(0);
    FView = new TPictureView(ViewColumn);
    FView->setObjectName(QStringLiteral("PictureView"));
    // The filter sits on both the viewport, which receives the mouse and paint events of a scroll
    // area, and the view itself, which receives its focus and key events.
    FView->viewport()->installEventFilter(this);
    FView->installEventFilter(this);
    ViewLayout->addWidget(CreateRulers(ViewColumn), 1);
    Row->addWidget(ViewColumn, 1);
    Row->addWidget(CreatePreviewPane(Central));
    setCentralWidget(Central);

    CreateStatusLine();
    CreatePaneToggle();
    ApplySkinColors();

    // Every panel and view signal below reaches its handler through Guarded; ZoomChanged is the
    // one connected directly.
    connect(FToolPanels, &TToolPanels::ShapeToolClicked, this, [this](int Tag) { Guarded([&] { ShapeToolClicked(Tag); }); });
    connect(FToolPanels, &TToolPanels::SelectionToolClicked, this,
            [this](int Kind) { Guarded([&] { SelectionToolClicked(Kind); }); });
    connect(FView, &TPictureView::MouseDown, this, [this](const TViewMouseEvent& E) { Guarded([&] { ImageMouseDown(E); }); });
    connect(FView, &TPictureView::MouseMove, this, [this](const TViewMouseEvent& E) { Guarded([&] { ImageMouseMove(E); }); });
    connect(FView, &TPictureView::MouseUp, this, [this](const TViewMouseEvent& E) { Guarded([&] { ImageMouseUp(E); }); });
    connect(FView, &TPictureView::DoubleClick, this, [this](const TViewMouseEvent& E) { Guarded([&] { ImageDblClick(E); }); });
    connect(FView, &TPictureView::MouseLeave, this, [this] { Guarded([&] { ImageMouseLeave(); }); });
    connect(FView, &TPictureView::Wheel, this, [this](QPoint Pos, QPoint Delta, Qt::KeyboardModifiers M) {
        Guarded([&] { ImageWheel(Pos, Delta, M); });
    });
    connect(FView, &TPictureView::ZoomChanged, this, &TfrmImageEditor::ZoomChanged);
    ConnectTextEditing();
}

// Builds the fixed top bar from left to right. Undo, Redo, Save and Effects are kept in members
// for UpdateCommandState, and an expanding spacer pushes the main menu button to the right end.
void TfrmImageEditor::CreateCommandBar()
{
    QToolBar* Bar = addToolBar(QString());
    BindText(Bar, "windowTitle", tx::GroupFile);
    Bar->setObjectName(QStringLiteral("CommandBar"));
    Bar->setMovable(false);
    Bar->setIconSize(QSize(24, 24));
    Bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Keys is what the tip tells; the window's key listener runs them
    // (editor/KeyRouting.h), only Save As is the action's own shortcut.
    const auto Command = [this, Bar](TCommandIcon Icon, TTextId Text, auto Slot, const QKeySequence& Keys = {}) {
        // The Slot member pointer is called on this through Guarded, so one helper serves every
        // command whose handler takes no arguments.
        QAction* Action = Bar->addAction(CommandIcon(Icon), QString());
        BindText(Action, "text", Text);
        if (!Keys.isEmpty())
            BindText(Action, "toolTip", [Text, Keys] {
                // Gives a tip such as "<caption> (Ctrl+N)", with the keys written in the
                // platform's own notation.
                return LangText(Text) + QStringLiteral(" (%1)").arg(Keys.toString(QKeySequence::NativeText));
            });
        connect(Action, &QAction::triggered, this, [this, Slot] { Guarded([&] { (this->*Slot)(); }); });
        return Action;
    };
    Command(TCommandIcon::New, tx::CmdNew, &TfrmImageEditor::NewCommand, QKeySequence(Qt::CTRL | Qt::Key_N));
    Command(TCommandIcon::Open, tx::CmdOpen, &TfrmImageEditor::OpenCommand, QKeySequence(Qt::CTRL | Qt::Key_O));
    actSave = Command(TCommandIcon::Save, tx::CmdSave, &TfrmImageEditor::SaveCommand, QKeySequence(Qt::CTRL | Qt::Key_S));
    // Save and Save As carry their keys as window shortcuts too, so these fire while any widget of
    // this window has focus.
    actSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actSave->setShortcutContext(Qt::WindowShortcut);
    const QKeySequence SaveAsKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    QAction* SaveAs = Command(TCommandIcon::SaveAs, tx::CmdSaveAs, &TfrmImageEditor::SaveAsCommand, SaveAsKeys);
    SaveAs->setShortcut(SaveAsKeys);
    SaveAs->setShortcutContext(Qt::WindowShortcut);
    // The original picture's commands beside Save As, where files are written.
    if (auto* SaveAsButton = qobject_cast<QToolButton*>(Bar->widgetForAction(SaveAs))) {
        auto* Original = new QMenu(this);
        AddOriginalMenuItems(*Original);
        SaveAsButton->setMenu(Original);
        SaveAsButton->setPopupMode(QToolButton::MenuButtonPopup);
    }

    Command(TCommandIcon::ClosePicture, tx::CmdClosePicture, &TfrmImageEditor::ClosePictureCommand,
            QKeySequence(Qt::CTRL | Qt::Key_W));
    // The gallery's window, when the program has one to show.
    BindText(Bar->addAction(CommandIcon(TCommandIcon::Gallery), QString(), this, &TfrmImageEditor::ShowGalleryCommand),
             "text", tx::CmdGallery);
    Bar->addSeparator();
    actUndo = Command(TCommandIcon::Undo, tx::CmdUndo, &TfrmImageEditor::UndoCommand, QKeySequence(Qt::CTRL | Qt::Key_Z));
    actRedo = Command(TCommandIcon::Redo, tx::CmdRedo, &TfrmImageEditor::RedoCommand, QKeySequence(Qt::CTRL | Qt::Key_Y));
    actRestore = Command(TCommandIcon::Restore, tx::CmdRestore, &TfrmImageEditor::RestoreCommand);
    MenuButton(Bar, CommandIcon(TCommandIcon::Copy), tx::CmdCopy, CreateCopyMenu());
    MenuButton(Bar, CommandIcon(TCommandIcon::Paste), tx::CmdPaste, CreatePasteMenu());
    // sbEffects is kept so that UpdateCommandState can disable the effects menu while no picture
    // is open.
    sbEffects = MenuButton(Bar, QIcon(QStringLiteral(":/icons/command-effects.svg")), tx::CmdEffects,
                           CreateEffectsMenu());
    MenuButton(Bar, CommandIcon(TCommandIcon::Rotate), tx::CmdImage, CreateImageMenu());
    Bar->addSeparator();
    CreateZoomControls(Bar);

    auto* Spacer = new QWidget(Bar);
    Spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Bar->addWidget(Spacer);
    MenuButton(Bar, CommandIcon(TCommandIcon::Menu), tx::CmdMenu, CreateMainMenu());
}

// The slider and the zoom caption button sit between the zoom out and zoom in buttons; every other
// button here calls the view directly. The view reports each change back through ZoomChanged.
void TfrmImageEditor::CreateZoomControls(QToolBar* Bar)
{
    // The zoom buttons show their icons alone, their names as tips, so
    // that every command of the bar fits a screen 1280 pixels wide.
    const auto IconOnly = [Bar](QAction* Action) {
        if (auto* Button = qobject_cast<QToolButton*>(Bar->widgetForAction(Action)))
            Button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return Action;
    };
    BindText(IconOnly(Bar->addAction(CommandIcon(TCommandIcon::ZoomOut), QString(), this, [this] { FView->ZoomOut(); })), "text",
             tx::CmdZoomOut);
    FZoomSlider = new QSlider(Qt::Horizontal, Bar);
    FZoomSlider->setRange(ka::ZoomSliderMin, ka::ZoomSliderMax);
    FZoomSlider->setFixedWidth(120);
    BindText(FZoomSlider, "toolTip", tx::CmdZoom);
    // FPending is true only while ZoomChanged moves the slider, so a zoom the view reports is not
    // sent back to it through the slider.
    connect(FZoomSlider, &QSlider::valueChanged, this, [this](int Position) {
        if (!FPending)
            FView->SetZoomPercent(ka::ZoomOfSliderPosition(Position));
    });
    Bar->addWidget(FZoomSlider);
    BindText(IconOnly(Bar->addAction(CommandIcon(TCommandIcon::ZoomIn), QString(), this, [this] { FView->ZoomIn(); })),
             "text",
             tx::CmdZoomIn);

    auto* ZoomMenu = new QMenu(this);
    // Each item sets its own fixed percent and is made checkable so that the aboutToShow handler
    // below can mark the current one.
    for (const int Percent : ka::ZoomMenuPercents)
        ZoomMenu->addAction(ka::ZoomCaption(Percent), this, [this, Percent] { FView->SetZoomPercent(Percent); })
            ->setCheckable(true);
    // The item of the zoom shown is checked; at a zoom the menu lacks, none.
    connect(ZoomMenu, &QMenu::aboutToShow, this, [this, ZoomMenu] {
        for (QAction* Item : ZoomMenu->actions())
            Item->setChecked(Item->text() == sbZoom->text());
    });
    // sbZoom is created after the lambda that reads it, which is safe because that lambda runs
    // only when the menu opens.
    sbZoom = new QToolButton(Bar);
    // The caption shows 100% until the view's first ZoomChanged replaces it.
    sbZoom->setText(ka::ZoomCaption(100));
    BindText(sbZoom, "toolTip", tx::CmdZoom);
    sbZoom->setPopupMode(QToolButton::InstantPopup);
    sbZoom->setMenu(ZoomMenu);
    sbZoom->setMinimumWidth(56);
    Bar->addWidget(sbZoom);
    BindText(IconOnly(Bar->addAction(CommandIcon(TCommandIcon::FitToWindow), QString(), this,
                                     [this] { FView->FitToWindow(); })),
             "text", tx::CmdFitToWindow);
    BindText(IconOnly(Bar->addAction(CommandIcon(TCommandIcon::ActualSize), QString(), this,
                                     [this] { FView->ActualSize(); })),
             "text", tx::CmdActualSize);
}

// Every item does nothing while no document is open. The loop adds the with-objects item first and
// the plain one second, and both drop the selection or the objects before copying to the
// clipboard.
QMenu* TfrmImageEditor::CreateCopyMenu()
{
    auto* Menu = new QMenu(this);
    const auto Item = [this, Menu](TTextId Text, const std::function<void(TImageDraw&)>& Action) {
        BindText(Menu->addAction(QString(), this,
                                 [this, Action] {
                                     Guarded([&] {
                                         if (TImageDraw* Doc = Document())
                                             Action(*Doc);
                                     });
                                 }),
                 "text", Text);
    };
    Item(tx::CopyImage, [](TImageDraw& Doc) { Doc.CopyImage(); });
    for (const bool WithObjects : {true, false})
        Item(WithObjects ? tx::CopyImageToClipboard : tx::CopyImageToClipboardPlain, [this, WithObjects](TImageDraw& Doc) {
            DropSelectionOrObjects(true);
            Doc.CopyImageToClipboard(WithObjects);
        });
    return Menu;
}

// Settings items come first, then Print, the gradient presets and the rulers switch.
QMenu* TfrmImageEditor::CreateMainMenu()
{
    auto* Menu = new QMenu(this);
    AddSettingsMenuItems(*Menu);
    QAction* Print = Menu->addAction(QString(), this, [this] { Guarded([this] { PrintCommand(); }); });
    BindText(Print, "text", tx::PrintCommand);
    Print->setObjectName(QStringLiteral("actPrint"));
    Print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Print->setShortcutContext(Qt::WindowShortcut);
    // Adding Print to the window itself keeps its Ctrl+P shortcut live while the menu is closed.
    addAction(Print);
    BindText(Menu->addAction(QString(), this, [this] { Guarded([this] { EditGradientPresets(); }); }), "text",
             tx::MenuGradientEditor);
    QAction* Rulers = Menu->addAction(QString(), this, [this](bool On) { Guarded([&] { ShowRulers(On); }); });
    BindText(Rulers, "text", tx::MoreShowRulers);
    Rulers->setCheckable(true);
    // The check is read from the top ruler's visibility each time the menu opens, so it stays
    // right when the rulers are shown or hidden some other way.
    connect(Menu, &QMenu::aboutToShow, Rulers, [this, Rulers] { Rulers->setChecked(FTopRuler->isVisible()); });
    return Menu;
}

// The labels are laid out from left to right in the order added; lblMsg1 takes the spare width
// with stretch 1, and the size and bit labels are permanent, so they stay at the right end.
void TfrmImageEditor::CreateStatusLine()
{
    const auto Label = [this](TTextId Hint, int Width) {
        auto* L = new QLabel(this);
        BindText(L, "toolTip", Hint);
        L->setMinimumWidth(Width);
        statusBar()->addWidget(L);
        return L;
    };
    lblXY = Label(tx::StatusPosition, 90);
    lblARGB = Label(tx::StatusPixel, 140);
    lblObject = Label(tx::StatusObject, 180);
    lblAngle = Label(tx::StatusAngle, 50);
    lblMsg1 = new QLabel(this);
    statusBar()->addWidget(lblMsg1, 1);
    lblImageSize = new QLabel(this);
    BindText(lblImageSize, "toolTip", tx::StatusImageSize);
    statusBar()->addPermanentWidget(lblImageSize);
    lblImageBits = new QLabel(this);
    BindText(lblImageBits, "toolTip", tx::StatusImageBits);
    statusBar()->addPermanentWidget(lblImageBits);
}

// The captions of the tool groups and the panels take the colours of the
// scheme in use.
void TfrmImageEditor::ApplySkinColors()
{
    const TSkinScheme& Scheme = SkinSchemes[CurrentSkinIndex()];
    // "#ToolSide > QWidget > QWidget" matches the scroll area's viewport and the Side widget
    // inside it, so the whole column takes the panel colour and not only the scroll area.
    setStyleSheet(QStringLiteral("#ToolSide, #ToolSide > QWidget > QWidget { background: %1; }"
                                 "QLabel#GroupCaption { background: %2; padding: 3px 4px; font-weight: bold; }")
                      .arg(SheetColor(Scheme.PanelColor), SheetColor(Scheme.LabelColor)));
}

// Reads the current document each time it is called, so it must run after any change to the
// picture, its history or lblMsg1.
void TfrmImageEditor::UpdateCommandState()
{
    const TImageDraw* Doc = Document();
    // A picture without a file can always be saved, changed or not.
    actSave->setEnabled(Doc && (Doc->Changed() || Doc->Profile().isEmpty()));
    actUndo->setEnabled(Doc && Doc->UndoIndex() > 0);
    // Undo needs an index above 0, Redo one below the last step: with 3 steps, index 2 enables
    // Undo only, and with 1 step at index 0 both are off.
    actRedo->setEnabled(Doc && Doc->UndoIndex() < Doc->UndoCount() - 1);
    sbEffects->setEnabled(Doc != nullptr);
    // An empty message label is hidden so it takes no room in the status line.
    lblMsg1->setVisible(!lblMsg1->text().isEmpty());
    RefreshPropertyBar();
}

// Called whenever the view's zoom changes; it sets the caption and the slider position from the
// same percent.
void TfrmImageEditor::ZoomChanged(int Percent)
{
    FPending = true;
    sbZoom->setText(ka::ZoomCaption(Percent));
    FZoomSlider->setValue(ka::ZoomSliderPosition(Percent));
    FPending = false;
}

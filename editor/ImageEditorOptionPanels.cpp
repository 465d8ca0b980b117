// The option panels of the selection, pencil stroke and gradient tools in
// the main window, the selection's feather, and the guide lock.

#include "editor/ImageEditorForm.h"

#include "editor/ColorButton.h"
#include "editor/EditorConfig.h"
#include "editor/FeatherDialog.h"
#include "editor/GradientFillPanel.h"
#include "editor/GradientToolValues.h"
#include "editor/PencilOptionsPanel.h"
#include "editor/SelectionOptions.h"
#include "editor/SelectionOptionsPanel.h"

#include "common/Color32.h"
#include "document/ImageDraw.h"
#include "objects/ImageSelection.h"
#include "settings/Global.h"
#include "storage/KaDataTable.h"

#include <QtWidgets/QBoxLayout>

// Builds the selection, pencil and gradient option panels, wires each panel's signals to handlers
// run inside Guarded, and inserts the three panels into Column one after another starting at
// position At.
void TfrmImageEditor::CreateOptionPanels(QWidget* Parent, QBoxLayout& Column, int At)
{
    FSelectionOptions = new TSelectionOptionsPanel(Parent);
    connect(FSelectionOptions, &TSelectionOptionsPanel::OptionsChanged, this,
            [this](const selopt::TSelectionOptions& Options) {
                // SelectionKind() is read when the signal arrives, so the options are stored under
                // whichever selection kind is current at that moment, and each kind keeps its own
                // values.
                Guarded([&] { selopt::Store(FPresets.SelectionDT.get(), SelectionKind(), Options); });
            });
    connect(FSelectionOptions, &TSelectionOptionsPanel::FeatherClicked, this, [this] { Guarded([this] { FeatherCommand(); }); });

    FPencilOptions = new TPencilOptionsPanel(Parent);
    connect(FPencilOptions, &TPencilOptionsPanel::EditableChanged, this, [this](bool On) {
        Guarded([&] {
            // The flag is stored before the document is touched, so the setting persists even when
            // no picture is open and is what ReadFlag returns to the next panel refresh.
            cfg::StoreFlag(cfg::PencilEditableCell, On);
            if (TImageDraw* Doc = Document()) {
                Doc->SetPencilEditable(On);
                // After the document takes the new setting, its shape selection is cleared and the
                // picture redrawn.
                Doc->SelectShape(TSelectMode::selNone, -1);
                Doc->Draw();
            }
        });
    });
    connect(FPencilOptions, &TPencilOptionsPanel::DebounceChanged, this, [this](bool On) {
        Guarded([&] {
            // Only the open document takes the new debounce setting; the stored flag is read again
            // by ApplyPencilOptions.
            cfg::StoreFlag(cfg::PencilDebounceCell, On);
            if (TImageDraw* Doc = Document())
                Doc->SetPencilDebounce(On);
        });
    });

    FGradientPanel = new TGradientFillPanel(Parent);
    // Connects one of the gradient panel's int signals to a store function followed by
    // RefreshOptionPanels. Signal is deduced as a member-function pointer, and Store is copied
    // into the connected lambda so it outlives this call.
    const auto Then = [this](auto Signal, std::function<void(int)> Store) {
        connect(FGradientPanel, Signal, this, [this, Store](int Value) {
            Guarded([&] {
                Store(Value);
                // The panel is rebuilt after every store. For example, a new fore colour changes
                // the stops that RefreshOptionPanels computes for every listed gradient, so all
                // the previews follow it.
                RefreshOptionPanels();
            });
        });
    };
    Then(&TGradientFillPanel::ModeChosen, [this](int Mode) { gradtool::StoreMode(FPresets.GradientDT.get(), Mode); });
    Then(&TGradientFillPanel::GradientChosen,
         [this](int Index) { gradtool::StoreChosen(FPresets.GradientDT.get(), Index); });
    Then(&TGradientFillPanel::ForeColorChosen, [](int Color) { cfg::StoreNumber(cfg::ForeColorCell, Color); });
    Then(&TGradientFillPanel::BackColorChosen, [](int Color) { cfg::StoreNumber(cfg::BackColorCell, Color); });

    // The post-increment places the three panels next to each other in this order, beginning at
    // At.
    for (QWidget* Panel : {static_cast<QWidget*>(FSelectionOptions), static_cast<QWidget*>(FPencilOptions),
                           static_cast<QWidget*>(FGradientPanel)})
        Column.insertWidget(At++, Panel);
}

void TfrmImageEditor::RefreshOptionPanels()
{
    // A null selection panel means CreateOptionPanels has not run yet. All three panels are
    // created there together, so the other two are not tested.
    if (!FSelectionOptions)
        return;
    TImageDraw* Doc = Document();
    const bool Selecting = FShapeType == TShapeType::shSelection;
    if (Selecting) {
        const int Kind = SelectionKind();
        // The feather amount shown falls back to 0 when there is no document or no region
        // selection.
        FSelectionOptions->Show(Kind, selopt::Read(FPresets.SelectionDT.get(), Kind),
                                Doc && selopt::CanFeather(*Doc),
                                Doc && Doc->RegionSelection() ? Doc->RegionSelection()->FeatherAmount() : 0);
    } else {
        FSelectionOptions->hide();
    }

    // Visibility follows the current tool. The pencil and gradient panels are filled only while
    // they are visible.
    FPencilOptions->setVisible(FShapeType == TShapeType::shLines);
    if (FPencilOptions->isVisible())
        FPencilOptions->Show(cfg::ReadFlag(cfg::PencilEditableCell, true), cfg::ReadFlag(cfg::PencilDebounceCell, true));

    FGradientPanel->setVisible(FShapeType == TShapeType::shGradientFill);
    if (FGradientPanel->isVisible()) {
        const TDataTable* Gradients = FPresets.GradientDT.get();
        TGradientPanelState State;
        State.Mode = gradtool::Mode(Gradients);
        // Both colours are clamped to the range 0 to 0xFFFFFF.
        State.Fore = cfg::ReadNumber(cfg::ForeColorCell, 0, 0, 0xFFFFFF);
        State.Back = cfg::ReadNumber(cfg::BackColorCell, 0xFFFFFF, 0, 0xFFFFFF);
        State.Chosen = gradtool::Chosen(Gradients);
        // With no gradient table the loop does not run, and the panel gets empty lists. Each
        // preset's stops are computed from the current fore and back colours and the shape
        // opacity.
        for (int i = 0; Gradients && i < Gradients->ItemCount(); ++i) {
            State.Gradients.push_back(gradtool::Stops(Gradients, i, ForeColor(), BackColor(), FShapeOpacity));
            State.Names.push_back(gradtool::Name(Gradients, i, LangIndex));
        }
        FGradientPanel->Show(State);
    }
}

void TfrmImageEditor::FeatherCommand()
{
    TImageDraw* Doc = Document();
    // With no document, or when feathering is not possible, this returns before the dialog and
    // before UpdateCommandState.
    if (!Doc || !selopt::CanFeather(*Doc))
        return;
    // AskFeatherAmount starts from the proposed amount, and an empty optional means the dialog
    // gave no amount.
    const std::optional<int> Amount = AskFeatherAmount(*this, selopt::ProposedFeather(*Doc));
    // The dialog may outlive the picture it was opened for.
    if (Amount && Doc == Document() && selopt::SetFeather(*Doc, *Amount))
        Doc->Draw();
    // The command state is refreshed whether or not an amount was set.
    UpdateCommandState();
}

void TfrmImageEditor::TakeSelectionAntialiasing(TImageDraw& Doc)
{
    // Antialiasing follows the stored preset of the selection kind that is current when this is
    // called.
    Doc.SetAntialiasing(selopt::Read(FPresets.SelectionDT.get(), SelectionKind()).Antialias);
}

bool TfrmImageEditor::GuidesLocked()
{
    // Returns false when the flag has never been stored.
    return cfg::ReadFlag(cfg::LockGuidesCell, false);
}

void TfrmImageEditor::LockGuides(bool Locked)
{
    // The stored flag persists; only the currently open document is updated at once.
    cfg::StoreFlag(cfg::LockGuidesCell, Locked);
    if (TImageDraw* Doc = Document())
        Doc->SetLockGuides(Locked);
}

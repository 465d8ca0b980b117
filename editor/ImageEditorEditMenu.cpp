// The menu a right press opens over the picture: what can be done with the
// selected objects or the region selection where the mouse is.

#include "editor/ImageEditorForm.h"

#include "editor/EditCommandState.h"
#include "editor/EditorTexts.h"
#include "editor/SelectionNameDialog.h"

#include "dialogs/EffectTexts.h"

#include "document/ImageDraw.h"
#include "objects/ImageSelection.h"

#include <QtWidgets/QMenu>

namespace {

// The names are the first cell's text of each saved selection row, in row order.
QStringList SelectionNames(TImageDraw& Doc)
{
    QStringList Names;
    for (int i = 0; i < Doc.SelectionDT().ItemCount(); ++i)
        Names << Doc.SelectionDT().Items(i)->Items(0).Text();
    return Names;
}

} // namespace

void TfrmImageEditor::ShowEditMenu(QPoint GlobalPos)
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    using enum ka::TEditItem;
    // The state is taken once, when the menu is built, so every item's visibility and enabled flag
    // reflect that moment.
    const ka::TEditState State = ka::EditStateOf(*Doc);
    const auto Shown = [&State](ka::TEditItem Which) { return ka::EditItemState(Which, State).Visible; };
    const auto Enabled = [&State](ka::TEditItem Which) { return ka::EditItemState(Which, State).Enabled; };
    // The menu does not wait: the window (the marching ants too) goes on
    // while it is open, and it deletes itself when it closes.
    auto* Menu = new QMenu(this);
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    // Hiding clears the busy flag on whichever document is current at that time, which may not be
    // the one the menu was built for.
    connect(Menu, &QMenu::aboutToHide, this, [this] {
        if (TImageDraw* Current = Document())
            Current->SetBusing(false);
    });
    // Every item runs guarded on the picture current when it is chosen.
    const auto Item = [this, Menu](QMenu* In, TTextId Text, const std::function<void()>& Action, bool On = true) {
        // A null In puts the item on the top level of the menu; the action runs through Guarded
        // when triggered.
        QAction* A = (In ? In : Menu)->addAction(LangText(Text));
        A->setEnabled(On);
        connect(A, &QAction::triggered, this, [this, Action] { Guarded(Action); });
        return A;
    };
    // Edit wraps a change so that it acts on the document current when the item is chosen, marks
    // it modified and runs AfterEdit; with no document it does nothing.
    const auto Edit = [this](const std::function<void(TImageDraw&)>& Change) {
        return [this, Change] {
            if (TImageDraw* Current = Document()) {
                Change(*Current);
                Current->SetModified(true);
                AfterEdit();
            }
        };
    };
    // Look only redraws: the change is not marked as a modification and AfterEdit is not run.
    const auto Look = [this](const std::function<void(TImageDraw&)>& Change) {
        return [this, Change] {
            if (TImageDraw* Current = Document()) {
                Change(*Current);
                Current->Draw();
            }
        };
    };

    if (Shown(eiCrop))
        Item(nullptr, tx::EditCrop, [this] { CropCommand(); }, Enabled(eiCrop));
    if (Shown(eiReplaceBy)) {
        Item(nullptr, tx::EditReplaceBy, [this] { ReplaceStickerCommand(); });
        QMenu* Flip = Menu->addMenu(LangText(tx::EditFlip));
        // Flip mode 0 is horizontal and 1 is vertical; the submenu appears only together with the
        // Replace item.
        Item(Flip, tx::FlipHorizontal, Edit([](TImageDraw& D) { D.FlipShape(0); }));
        Item(Flip, tx::FlipVertical, Edit([](TImageDraw& D) { D.FlipShape(1); }));
    }
    if (Shown(eiOrder)) {
        QMenu* Order = Menu->addMenu(LangText(tx::EditOrder));
        Item(Order, tx::EditBringToFront, Edit([](TImageDraw& D) { D.BringToFront(); }));
        Item(Order, tx::EditBringForward, Edit([](TImageDraw& D) { D.BringForward(); }));
        Item(Order, tx::EditSendBackward, Edit([](TImageDraw& D) { D.SendBackward(); }));
        Item(Order, tx::EditSendToBack, Edit([](TImageDraw& D) { D.SendToBack(); }));
        QMenu* Align = Menu->addMenu(LangText(tx::EditAlign));
        const TTextId AlignTexts[] = {tx::EditAlignLeft, tx::EditAlignCenter, tx::EditAlignRight,
                                      tx::EditAlignTop,  tx::EditAlignMiddle, tx::EditAlignBottom};
        // Mode 0 to 5 follows the order of AlignTexts: left, center, right, top, middle, bottom.
        for (int Mode = 0; Mode < 6; ++Mode)
            Item(Align, AlignTexts[Mode], Edit([Mode](TImageDraw& D) { D.AlignShape(Mode); }));
        Menu->addSeparator();
    }
    // Redaction is offered outside cropping, either for exactly one selected object or for a
    // region selection that has not been lifted.
    if (!State.Crop && (State.Selected == 1 || (State.Selection && !State.Lifted))) {
        AddRedactItems(*Menu);
        Menu->addSeparator();
    }
    if (!State.Crop) {
        AddTextItems(*Menu);
        Menu->addSeparator();
    }
    if (Shown(eiCropRatio))
        AddCropRatioItems(*Menu);
    if (Shown(eiCut))
        Item(nullptr, tx::EditCut, [this] { CutCommand(); }, Enabled(eiCut));
    if (Shown(eiCopy))
        Item(nullptr, tx::EditCopy, [this] { CopyCommand(); }, Enabled(eiCopy));
    if (Shown(eiCopyMerged))
        Item(nullptr, tx::EditCopyMerged, [this] { CopyMergedCommand(); });
    if (Shown(eiPaste))
        Item(nullptr, tx::EditPaste, [this] { PasteCommand(); }, Enabled(eiPaste));
    if (Shown(eiDelete))
        Item(nullptr, tx::EditDelete, [this] { DeleteCommand(); }, Enabled(eiDelete));
    Menu->addSeparator();
    if (Shown(eiCopyProperty)) {
        Item(nullptr, tx::EditCopyProperty, [this] {
            // The selection is checked again when the item is chosen, because the menu does not
            // block and things may change while it is open.
            if (TImageDraw* Current = Document(); Current && Current->ShapeSelectedCount() > 0)
                Current->CopyProperty();
        });
        QMenu* Paste = Menu->addMenu(LangText(tx::EditPasteProperty));
        // The whole submenu is disabled, not its items one by one.
        Paste->setEnabled(Enabled(eiPasteProperty));
        const TTextId PasteTexts[] = {tx::PastePropAll,       tx::PastePropOutlineColor, tx::PastePropOutlineWidth,
                                      tx::PastePropPenStyle,  tx::PastePropFillColor,    tx::PastePropOpacity};
        // Mode 0 pastes every property; 1 to 5 paste outline color, outline width, pen style, fill
        // color and opacity.
        for (int Mode = 0; Mode < 6; ++Mode)
            Item(Paste, PasteTexts[Mode], Edit([Mode](TImageDraw& D) { D.PasteProperty(Mode); }));
        Menu->addSeparator();
    }
    if (Shown(eiSelectImageAll)) {
        Item(nullptr, tx::EditSelectImageAll, Edit([](TImageDraw& D) { D.SelectImage(true); }), Enabled(eiSelectImageAll));
        // Invert takes the selection's antialiasing setting before inverting, inside the same Edit
        // step.
        Item(nullptr, tx::EditSelectImageInvert, Edit([this](TImageDraw& D) {
                 TakeSelectionAntialiasing(D);
                 D.SelectImage(false);
             }),
             Enabled(eiSelectImageInvert));
    }
    if (Shown(eiSelectSameType))
        Item(nullptr, tx::EditSelectSameType, Look([](TImageDraw& D) { D.SelectShape(TSelectMode::selSame, D.ShapeId()); }));
    if (Shown(eiSelectAllObjects))
        Item(nullptr, tx::EditSelectAllObjects, [this] { SelectAllObjects(); }, Enabled(eiSelectAllObjects));
    if (Shown(eiFlatten))
        Item(nullptr, tx::EditFlatten, Edit([](TImageDraw& D) { D.Flatten(false); }));
    if (Shown(eiFlattenAll))
        Item(nullptr, tx::EditFlattenAll, Edit([](TImageDraw& D) { D.Flatten(true); }));
    if (Shown(eiLoadSelection)) {
        Item(nullptr, tx::EditLoadSelection, [this] { LoadSelectionCommand(); }, Enabled(eiLoadSelection));
        Item(nullptr, tx::EditSaveSelection, [this] { SaveSelectionCommand(); }, Enabled(eiSaveSelection));
    }
    // The custom effect items depend only on there being at least one selected object, not on the
    // edit state's visibility table.
    if (State.Selected > 0) {
        Menu->addSeparator();
        Item(nullptr, tx::MenuCustomShadow, [this] { EditCustomShadow(); });
        Item(nullptr, tx::MenuCustomReflection, [this] { EditCustomReflection(); });
        Item(nullptr, tx::MenuCustomGradient, [this] { EditCustomGradient(); });
    }
    if (Shown(eiGuides)) {
        Menu->addSeparator();
        QMenu* Guides = Menu->addMenu(LangText(tx::EditGuides));
        // FX and FY are copied when the menu opens, so a guide is created from those values even
        // if they change before the item is chosen.
        const int X = FX, Y = FY;
        Item(Guides, tx::EditHorzGuide, Edit([X, Y](TImageDraw& D) { D.CreateGuides(X, Y, true); }));
        Item(Guides, tx::EditVertGuide, Edit([X, Y](TImageDraw& D) { D.CreateGuides(X, Y, false); }));
        Item(Guides, tx::EditClearGuides, Edit([](TImageDraw& D) { D.ClearGuides(); }));
        QAction* Lock = Item(Guides, tx::EditLockGuides, [this] { LockGuides(!GuidesLocked()); });
        Lock->setCheckable(true);
        // The check mark shows the lock as it was when the menu was built; choosing the item flips
        // whatever state is current then.
        Lock->setChecked(GuidesLocked());
    }
    Menu->popup(GlobalPos);
}

void TfrmImageEditor::LoadSelectionCommand()
{
    TImageDraw* Doc = Document();
    // Loading needs at least one saved selection and no region selection already in place.
    if (!Doc || Doc->SelectionDT().ItemCount() == 0 || Doc->SelectionExists())
        return;
    const std::optional<QString> Name = ChooseSelectionName(*this, SelectionNames(*Doc), false);
    // The dialog waits for the user: the picture may have changed meanwhile.
    if (!Name || Document() != Doc)
        return;
    // The current selection or objects are dropped without their own undo step; one undo step is
    // saved after the load, and the rectangle selection tool is then chosen.
    DropSelectionOrObjects(false);
    Doc->LoadSelection(*Name);
    Doc->SaveUndo();
    Doc->Draw();
    SelectionToolClicked(ka::skRectangle);
}

void TfrmImageEditor::SaveSelectionCommand()
{
    TImageDraw* Doc = Document();
    if (!Doc || !Doc->SelectionExists())
        return;
    const std::optional<QString> Name = ChooseSelectionName(*this, SelectionNames(*Doc), true);
    // The selection is checked again because it may have gone while the dialog was open.
    if (Name && Document() == Doc && Doc->SelectionExists())
        Doc->SaveSelection(*Name);
}

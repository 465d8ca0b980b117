// The menu a right press opens over the picture: what can be done with the
// selected objects or the region selection where the mouse is.

#include "editor/ImageEditorForm.h"

#include "editor/EditorTexts.h"

#include "dialogs/EffectTexts.h"

#include "document/ImageDraw.h"

#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMenu>

namespace {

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
    const bool S = Doc->SelectionExists();
    const bool B = Doc->SelectionBitmapExists();
    const int N = Doc->ShapeSelectedCount();
    QMenu Menu(this);
    // Every item runs guarded and ends the way the commands do.
    const auto Item = [this, &Menu](QMenu* In, TTextId Text, const std::function<void()>& Action, bool Enabled = true) {
        QAction* A = (In ? In : &Menu)->addAction(LangText(Text));
        A->setEnabled(Enabled);
        connect(A, &QAction::triggered, this, [this, Action] { Guarded(Action); });
        return A;
    };
    const auto Edit = [this, Doc](const std::function<void()>& Change) {
        return [this, Doc, Change] {
            Change();
            Doc->SetModified(true);
            AfterEdit();
        };
    };

    const bool C = Doc->CropExists();
    if (C || (S && !B))
        Item(nullptr, tx::EditCrop, [this] { CropCommand(); }, Doc->CropEnabled());
    if (N > 0 && Doc->ShapeType() == TShapeType::shSmall) {
        Item(nullptr, tx::EditReplaceBy, [this] { ReplaceStickerCommand(); });
        QMenu* Flip = Menu.addMenu(LangText(tx::EditFlip));
        Item(Flip, tx::FlipHorizontal, Edit([Doc] { Doc->FlipShape(0); }));
        Item(Flip, tx::FlipVertical, Edit([Doc] { Doc->FlipShape(1); }));
    }
    if (N > 0) {
        QMenu* Order = Menu.addMenu(LangText(tx::EditOrder));
        Item(Order, tx::EditBringToFront, Edit([Doc] { Doc->BringToFront(); }));
        Item(Order, tx::EditBringForward, Edit([Doc] { Doc->BringForward(); }));
        Item(Order, tx::EditSendBackward, Edit([Doc] { Doc->SendBackward(); }));
        Item(Order, tx::EditSendToBack, Edit([Doc] { Doc->SendToBack(); }));
        QMenu* Align = Menu.addMenu(LangText(tx::EditAlign));
        const TTextId AlignTexts[] = {tx::EditAlignLeft, tx::EditAlignCenter, tx::EditAlignRight,
                                      tx::EditAlignTop,  tx::EditAlignMiddle, tx::EditAlignBottom};
        for (int Mode = 0; Mode < 6; ++Mode)
            Item(Align, AlignTexts[Mode], Edit([Doc, Mode] { Doc->AlignShape(Mode); }));
        Menu.addSeparator();
    }
    if (!C && (N == 1 || (S && !B))) {
        AddRedactItems(Menu);
        Menu.addSeparator();
    }
    if (C) {
        AddCropRatioItems(Menu);
    } else {
        Item(nullptr, tx::EditCut, [this] { CutCommand(); }, N > 0 || (S && !B));
        Item(nullptr, tx::EditCopy, [this] { CopyCommand(); }, S || N > 0);
        Item(nullptr, tx::EditPaste, [this] { PasteCommand(); }, Doc->PasteEnabled());
        Item(nullptr, tx::EditDelete, [this] { DeleteCommand(); }, S || N > 0);
    }
    Menu.addSeparator();
    if (N > 0) {
        Item(nullptr, tx::EditCopyProperty, [Doc] { Doc->CopyProperty(); });
        QMenu* Paste = Menu.addMenu(LangText(tx::EditPasteProperty));
        Paste->setEnabled(Doc->PastePropEnabled());
        const TTextId PasteTexts[] = {tx::PastePropAll,       tx::PastePropOutlineColor, tx::PastePropOutlineWidth,
                                      tx::PastePropPenStyle,  tx::PastePropFillColor,    tx::PastePropOpacity};
        for (int Mode = 0; Mode < 6; ++Mode)
            Item(Paste, PasteTexts[Mode], Edit([Doc, Mode] { Doc->PasteProperty(Mode); }));
        Menu.addSeparator();
        Item(nullptr, tx::EditSelectSameType, [Doc] {
            Doc->SelectShape(TSelectMode::selSame, Doc->ShapeId());
            Doc->Draw();
        });
        Item(nullptr, tx::EditFlatten, Edit([Doc] { Doc->Flatten(false); }));
        Menu.addSeparator();
        Item(nullptr, tx::MenuCustomShadow, [this] { EditCustomShadow(); });
        Item(nullptr, tx::MenuCustomReflection, [this] { EditCustomReflection(); });
        Item(nullptr, tx::MenuCustomGradient, [this] { EditCustomGradient(); });
    } else if (!C) {
        Item(nullptr, tx::EditSelectImageAll, Edit([Doc] { Doc->SelectImage(true); }), !B);
        Item(nullptr, tx::EditSelectImageInvert, Edit([Doc] { Doc->SelectImage(false); }), S && !B);
        Item(nullptr, tx::EditLoadSelection, [this, Doc] {
            bool Ok = false;
            const QString Name = QInputDialog::getItem(this, LangText(tx::EditLoadSelection), LangText(tx::EditSelectionName),
                                                       SelectionNames(*Doc), 0, false, &Ok);
            if (Ok && !Name.isEmpty()) {
                DropSelectionOrObjects(false);
                Doc->LoadSelection(Name);
                Doc->SaveUndo();
                Doc->Draw();
                SelectionToolClicked(0);
            }
        }, Doc->SelectionDT().ItemCount() > 0 && !S);
        Item(nullptr, tx::EditSaveSelection, [this, Doc] {
            bool Ok = false;
            const QString Name = QInputDialog::getItem(this, LangText(tx::EditSaveSelection), LangText(tx::EditSelectionName),
                                                       SelectionNames(*Doc), 0, true, &Ok).trimmed();
            if (Ok && !Name.isEmpty())
                Doc->SaveSelection(Name);
        }, S);
    }
    if (!S && !C) {
        const bool Editable = Doc->ShapeEditableCount() > 0;
        Item(nullptr, tx::EditSelectAllObjects, [this] { SelectAllObjects(); }, Editable);
        if (Editable)
            Item(nullptr, tx::EditFlattenAll, Edit([Doc] { Doc->Flatten(true); }));
    }
    if (N == 0 && !S && !C) {
        Menu.addSeparator();
        QMenu* Guides = Menu.addMenu(LangText(tx::EditGuides));
        Item(Guides, tx::EditHorzGuide, Edit([this, Doc] { Doc->CreateGuides(FX, FY, true); }));
        Item(Guides, tx::EditVertGuide, Edit([this, Doc] { Doc->CreateGuides(FX, FY, false); }));
        Item(Guides, tx::EditClearGuides, Edit([Doc] { Doc->ClearGuides(); }));
    }
    Menu.exec(GlobalPos);
    Doc->SetBusing(false);
}

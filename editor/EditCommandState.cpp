/*
 * Takes a snapshot of the picture's editing state with EditStateOf and then decides from that
 * snapshot alone whether each editing command can act. The snapshot is a plain value, so
 * EditStateOf must run again whenever the document changes. CanCut, CanCopy, CanCopyMerged and
 * CanDelete hold the commands' own conditions. EditItemState reuses them for the menu, so a key
 * test and its menu item agree on whether the command is enabled. Each menu entry gets a visible
 * flag and an enabled flag.
 */
#include "editor/EditCommandState.h"

#include "document/ImageDraw.h"

namespace ka {

TEditState EditStateOf(TImageDraw& Doc)
{
    TEditState S;
    S.Crop = Doc.CropExists();
    S.Selection = Doc.SelectionExists();
    // A selection bitmap counts as lifted only while a region selection exists; a bitmap without a
    // selection leaves Lifted false.
    S.Lifted = S.Selection && Doc.SelectionBitmapExists();
    S.Selected = Doc.ShapeSelectedCount();
    // Sticker needs at least one selected object whose shape type is shSmall.
    S.Sticker = S.Selected > 0 && Doc.ShapeType() == TShapeType::shSmall;
    S.CropEnabled = Doc.CropEnabled();
    S.PasteEnabled = Doc.PasteEnabled();
    S.PastePropEnabled = Doc.PastePropEnabled();
    S.Editable = Doc.ShapeEditableCount();
    // True as soon as the saved-selection table holds at least one item.
    S.SavedSelections = Doc.SelectionDT().ItemCount() > 0;
    return S;
}

bool CanCut(const TEditState& S)
{
    // With no objects selected and the selection's pixels lifted, cut is refused, while copy would
    // still be allowed.
    return S.Selected > 0 || (S.Selection && !S.Lifted);
}

bool CanCopy(const TEditState& S)
{
    return S.Selection || S.Selected > 0;
}

bool CanCopyMerged(const TEditState& S)
{
    return S.Selection && !S.Lifted;
}

bool CanDelete(const TEditState& S)
{
    // Delete is allowed exactly when copy is.
    return CanCopy(S);
}

TItemState EditItemState(TEditItem Item, const TEditState& S)
{
    const bool C = S.Crop, Sel = S.Selection, B = S.Lifted;
    const int N = S.Selected;
    // Pixels holds only with no object selected and no crop frame.
    const bool Pixels = N == 0 && !C; // the entries about the picture's pixels
    switch (Item) {
    case TEditItem::eiCrop:
        return {C || (Sel && !B), S.CropEnabled};
    case TEditItem::eiReplaceBy:
    case TEditItem::eiFlip:
        return {S.Sticker, true};
    case TEditItem::eiOrder:
    case TEditItem::eiAlign:
    case TEditItem::eiCopyProperty:
    case TEditItem::eiSelectSameType:
    case TEditItem::eiFlatten:
        return {N > 0, true};
    case TEditItem::eiCut:
        return {!C, CanCut(S)};
    case TEditItem::eiCopy:
        return {!C, CanCopy(S)};
    case TEditItem::eiCopyMerged:
        return {CanCopyMerged(S), true};
    case TEditItem::eiPaste:
        return {!C, S.PasteEnabled};
    case TEditItem::eiDelete:
        return {!C, CanDelete(S)};
    case TEditItem::eiPasteProperty:
        return {N > 0, S.PastePropEnabled};
    case TEditItem::eiSelectImageAll:
        return {Pixels, !B};
    case TEditItem::eiSelectImageInvert:
        return {Pixels, Sel && !B};
    case TEditItem::eiSelectAllObjects:
        return {!C && !Sel, S.Editable > 0};
    case TEditItem::eiFlattenAll: {
        // Visible only when Select All Objects is both visible and enabled: no crop frame, no
        // selection and at least one editable object.
        const TItemState All = EditItemState(TEditItem::eiSelectAllObjects, S);
        return {All.Visible && All.Enabled, true};
    }
    case TEditItem::eiCropRatio:
        return {C, true};
    case TEditItem::eiLoadSelection:
        return {Pixels, S.SavedSelections && !Sel};
    case TEditItem::eiSaveSelection:
        return {Pixels, Sel};
    case TEditItem::eiGuides:
        return {N == 0 && !C && !Sel, true};
    }
    // Reached only for a value outside the listed items; it gives hidden and disabled.
    return {};
}

} // namespace ka

#pragma once
// Which editing commands can act on the current picture: the menu over the
// picture shows and enables its items by these rules, and the keys test the
// same ones, so a key never does what its disabled menu item would not.

#include <QtCore/Qt>

class TImageDraw;

namespace ka {

// What the picture holds that the editing commands look at.
struct TEditState {
    bool Crop = false;          // a crop frame exists
    bool Selection = false;     // a region selection exists
    bool Lifted = false;        // the selection's pixels are lifted off the picture
    int Selected = 0;           // selected objects
    bool Sticker = false;       // the current object is a selected image sticker
    bool CropEnabled = false;   // the crop frame or selection can be cropped to
    bool PasteEnabled = false;  // something to paste
    bool PastePropEnabled = false;
    int Editable = 0;           // objects that can be selected
    bool SavedSelections = false;
};

TEditState EditStateOf(TImageDraw& Doc);

enum class TEditItem {
    eiCrop,
    eiReplaceBy,
    eiFlip,
    eiOrder,
    eiAlign,
    eiCut,
    eiCopy,
    eiCopyMerged,
    eiPaste,
    eiDelete,
    eiCopyProperty,
    eiPasteProperty,
    eiSelectImageAll,
    eiSelectImageInvert,
    eiSelectSameType,
    eiSelectAllObjects,
    eiFlatten,
    eiFlattenAll,
    eiCropRatio, // the ratio entries and the saved sizes
    eiLoadSelection,
    eiSaveSelection,
    eiGuides,
};

struct TItemState {
    bool Visible = false;
    bool Enabled = false;
    bool operator==(const TItemState&) const = default;
};

TItemState EditItemState(TEditItem Item, const TEditState& S);

// The commands' own conditions, shared by the menu and the keys.
bool CanCut(const TEditState& S);
bool CanCopy(const TEditState& S);
bool CanCopyMerged(const TEditState& S);
bool CanDelete(const TEditState& S);

} // namespace ka

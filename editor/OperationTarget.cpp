/*
 * Removes a document's crop frame as an undoable step and tells whether the single selected object
 * is a sticker.
 */
#include "editor/OperationTarget.h"

#include "document/ImageDraw.h"

bool DropCropFrame(TImageDraw& Doc)
{
    if (!Doc.DeleteCropShape())
        return false;
    Doc.SaveUndo();
    Doc.Draw();
    return true;
}

bool DropCropAndFindSticker(TImageDraw& Doc)
{
    DropCropFrame(Doc);
    return Doc.ObjectSelectedCount() == 1 && Doc.GetSelectedKind() == TShapeType::shSmall;
}

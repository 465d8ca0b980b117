#include "editor/OperationTarget.h"

#include "document/ImageDraw.h"

bool DropCropAndFindSticker(TImageDraw& Doc)
{
    if (Doc.DeleteCropShape()) {
        Doc.SaveUndo();
        Doc.Draw();
    }
    return Doc.ObjectSelectedCount() == 1 && Doc.GetSelectedKind() == TShapeType::shSmall;
}

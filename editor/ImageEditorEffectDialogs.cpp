// The custom shadow and reflection of the selected objects: the dialog
// shows each change on a lone selected object at once; OK makes the values
// the tool's defaults and gives them to every selected object in one step
// of the history; Cancel puts the lone object's own settings back.

#include "editor/ImageEditorForm.h"

#include "dialogs/CustomReflectForm.h"
#include "dialogs/CustomShadowForm.h"

#include "document/ImageDraw.h"
#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"
#include "storage/KaDataTable.h"

#include <vector>

namespace {

std::vector<TImgShape*> SelectedShapes(const TImageDraw& Doc)
{
    std::vector<TImgShape*> Shapes;
    for (int i = 0; i < Doc.DT().ItemCount(); ++i)
        if (TImgShape* S = ka::ShapeOf(*Doc.DT().Items(i)); S && S->Selected())
            Shapes.push_back(S);
    return Shapes;
}

template <class TForm, class TValues>
bool EditCustomEffect(TImageDraw& Doc, TRow* ToolRow, QWidget* Parent)
{
    const std::vector<TImgShape*> Selected = SelectedShapes(Doc);
    TImgShape* Lone = Selected.size() == 1 ? Selected.front() : nullptr;
    // Cancel gives back exactly what the object had: a preset number, an
    // opacity the per cents of the dialog cannot show.
    const TValues Before = Lone ? TValues::Of(*Lone) : ToolRow ? TValues::Of(*ToolRow) : TValues();
    TForm Dialog(Before,
                 [&](const TValues& Values) {
                     if (Lone) {
                         Values.ApplyTo(*Lone);
                         Doc.Draw();
                     }
                 },
                 Parent);
    if (Dialog.exec() != QDialog::Accepted) {
        if (Lone) {
            Before.ApplyTo(*Lone);
            Doc.Draw();
        }
        return false;
    }
    const TValues Chosen = Dialog.Values();
    if (ToolRow)
        Chosen.StoreIn(*ToolRow);
    for (TImgShape* S : Selected)
        Chosen.ApplyTo(*S);
    return true;
}

} // namespace

TRow* TfrmImageEditor::CurrentToolRow()
{
    TDataTable* Props = FPresets.PropDT.get();
    return Props && int(FShapeType) < Props->ItemCount() ? Props->Items(int(FShapeType)) : nullptr;
}

void TfrmImageEditor::EditCustomShadow()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    if (EditCustomEffect<TfrmCustomShadow, TShadowValues>(*Doc, CurrentToolRow(), this)) {
        Doc->SetModified(true);
        AfterEdit();
    }
}

void TfrmImageEditor::EditCustomReflection()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    if (EditCustomEffect<TfrmCustomReflect, TReflectValues>(*Doc, CurrentToolRow(), this)) {
        Doc->SetModified(true);
        AfterEdit();
    }
}

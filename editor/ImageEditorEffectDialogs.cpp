// The custom shadow, reflection and fill gradient of the selected objects: the dialog
// shows each change on a lone selected object at once; OK makes the values
// the tool's defaults and gives them to every selected object in one step
// of the history; Cancel puts the lone object's own settings back.

#include "editor/ImageEditorForm.h"

#include "dialogs/CustomGradientForm.h"
#include "dialogs/CustomReflectForm.h"
#include "dialogs/CustomShadowForm.h"

#include "document/ImageDraw.h"
#include "objects/ImgShape.h"
#include "objects/ShapeRows.h"
#include "storage/KaDataTable.h"

#include <QtGui/QScreen>
#include <QtWidgets/QLayout>

#include <algorithm>
#include <optional>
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

// Where the effect dialogs open: where the user last left one, at first
// beside the picture's right edge, so the object stays in sight.
std::optional<QPoint> DialogPosition;

void PlaceDialog(QDialog& Dialog, const QWidget& Window)
{
    Dialog.ensurePolished();
    if (Dialog.layout())
        Dialog.layout()->activate();
    const QSize Size = Dialog.size().expandedTo(Dialog.sizeHint());
    if (!DialogPosition) {
        const QRect Frame = Window.geometry();
        DialogPosition = QPoint(Frame.right() - Size.width() - 40, Frame.top() + 120);
    }
    // Never off the screen, whatever was remembered.
    QPoint At = *DialogPosition;
    if (const QScreen* Screen = Window.screen()) {
        const QRect Room = Screen->availableGeometry();
        At.setX(std::clamp(At.x(), Room.left(), std::max(Room.left(), Room.right() - Size.width())));
        At.setY(std::clamp(At.y(), Room.top(), std::max(Room.top(), Room.bottom() - Size.height())));
    }
    Dialog.move(At);
}

// Make builds the dialog from the values to show and the live call.
template <class TValues, class TMake>
bool EditCustomEffect(TImageDraw& Doc, TRow* ToolRow, const QWidget& Window, const TMake& Make)
{
    const std::vector<TImgShape*> Selected = SelectedShapes(Doc);
    TImgShape* Lone = Selected.size() == 1 ? Selected.front() : nullptr;
    // Cancel gives back exactly what the object had: a preset number, an
    // opacity the per cents of the dialog cannot show.
    const TValues Before = Lone ? TValues::Of(*Lone) : ToolRow ? TValues::Of(*ToolRow) : TValues();
    const auto Dialog = Make(Before, [&](const TValues& Values) {
        if (Lone) {
            Values.ApplyTo(*Lone);
            Doc.Draw();
        }
    });
    PlaceDialog(*Dialog, Window);
    const int Result = Dialog->exec();
    DialogPosition = Dialog->pos();
    if (Result != QDialog::Accepted) {
        if (Lone) {
            Before.ApplyTo(*Lone);
            Doc.Draw();
        }
        return false;
    }
    const TValues Chosen = Dialog->Values();
    if (ToolRow)
        Chosen.StoreIn(*ToolRow);
    for (TImgShape* S : Selected)
        Chosen.ApplyTo(*S);
    return true;
}

// TValues: the object's fill gradient or a text's letter gradient.
template <class TValues>
bool EditGradient(TImageDraw& Doc, TRow* ToolRow, QWidget& Window, TGradientTarget Target, TDataTable* Presets)
{
    const auto Make = [&Window, Target, Presets](const TValues& Shown, auto Live) {
        return std::make_unique<TfrmCustomGradient>(Shown, Target, Presets, Live, &Window);
    };
    return EditCustomEffect<TValues>(Doc, ToolRow, Window, Make);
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
    const auto Make = [this](const TShadowValues& Shown, auto Live) {
        return std::make_unique<TfrmCustomShadow>(Shown, Live, this);
    };
    if (EditCustomEffect<TShadowValues>(*Doc, CurrentToolRow(), *this, Make)) {
        Doc->SetModified(true);
        AfterEdit();
    }
}

void TfrmImageEditor::EditCustomReflection()
{
    TImageDraw* Doc = Document();
    if (!Doc)
        return;
    const auto Make = [this](const TReflectValues& Shown, auto Live) {
        return std::make_unique<TfrmCustomReflect>(Shown, Live, this);
    };
    if (EditCustomEffect<TReflectValues>(*Doc, CurrentToolRow(), *this, Make)) {
        Doc->SetModified(true);
        AfterEdit();
    }
}

void TfrmImageEditor::EditCustomGradient()
{
    const bool ForArrows = FShapeType == TShapeType::shArrow || FShapeType == TShapeType::shLine;
    TImageDraw* Doc = Document();
    if (Doc && EditGradient<TGradientValues>(*Doc, CurrentToolRow(), *this,
                                             ForArrows ? TGradientTarget::ArrowOrLine : TGradientTarget::Object,
                                             FPresets.CustomGradientDT.get())) {
        Doc->SetModified(true);
        AfterEdit();
    }
}

void TfrmImageEditor::EditCustomTextGradient()
{
    TImageDraw* Doc = Document();
    if (Doc && EditGradient<TTextGradientValues>(*Doc, CurrentToolRow(), *this, TGradientTarget::Text,
                                                 FPresets.CustomGradientDT.get())) {
        Doc->SetModified(true);
        AfterEdit();
    }
}

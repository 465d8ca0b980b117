// Undo and redo: the steps of UndoDT and the restoring of one of them.

#include "document/ImageDraw.h"
#include "document/UndoCopies.h"

#include "objects/ImageSelection.h"
#include "objects/ImgShape.h"
#include "platform/Memory.h"

namespace {

std::vector<int> IdsOfRow(const TRow& Row)
{
    std::vector<int> Ids;
    Ids.reserve(size_t(Row.ItemCount()));
    for (int i = 0; i < Row.ItemCount(); ++i)
        Ids.push_back(Row.Items(i).Value());
    return Ids;
}

} // namespace

int TImageDraw::UndoCount() const
{
    return FUndoDT ? FUndoDT->ItemCount() : 0;
}

void TImageDraw::SaveUndoFirst()
{
    FModified = true;
    FSrcBmpChanged = true;
    FUndoIndex = -1;
    SaveUndo();
}

void TImageDraw::SaveUndo()
{
    if (!FModified || !FUndoDT)
        return;
    ShapesToRows();

    // Each copy is compared with the state of the current step, the one
    // the new step follows.
    auto Copies = std::make_shared<TUndoCopies>();
    QString Objects = FDT.ToString();
    if (const auto Last = LatestUndoCopy(*FUndoDT, FUndoIndex, &TUndoCopies::Objects); !Last || *Last != Objects)
        Copies->Objects = std::make_shared<const QString>(std::move(Objects));

    if (FSrcBmpChanged || !LatestUndoCopy(*FUndoDT, FUndoIndex, &TUndoCopies::Picture))
        Copies->Picture = std::make_shared<const TBitmap32>(FSrcBmp);
    FSrcBmpChanged = false;

    // The original changes rarely and without a mark, so it is compared.
    if (const auto Last = LatestUndoCopy(*FUndoDT, FUndoIndex, &TUndoCopies::Original);
        !Last || Last->FileBytes != FOriBmpFileMS || !SamePixels(Last->Bmp, FOriBmp))
        Copies->Original = std::make_shared<const TUndoOriginal>(TUndoOriginal{FOriBmp, FOriBmpFileMS});

    TUndoSelection Selection{FToolType, IdsOfRow(FSelectedIds)};
    if (const auto Last = LatestUndoCopy(*FUndoDT, FUndoIndex, &TUndoCopies::Selection); !Last || *Last != Selection)
        Copies->Selection = std::make_shared<const TUndoSelection>(std::move(Selection));

    // Unchanged pictures share their pixels with the step before: the
    // comparison costs little then.
    std::vector<TBitmap32> Stickers = StickerImages();
    if (const auto Last = LatestUndoCopy(*FUndoDT, FUndoIndex, &TUndoCopies::StickerImages);
        !Last || !SamePictures(*Last, Stickers))
        Copies->StickerImages = std::make_shared<const std::vector<TBitmap32>>(std::move(Stickers));

    Copies->FloatingPixels = FloatingPixelsCopy();

    // A step that would give back the state of the current one is no step:
    // undoing it would seem to do nothing, and the redo tail stays.
    const TUndoCopies* Current = FUndoIndex >= 0 ? UndoCopiesOf(*FUndoDT, FUndoIndex) : nullptr;
    if (Current && !Copies->Objects && !Copies->Picture && !Copies->Original && !Copies->Selection &&
        !Copies->StickerImages &&
        Copies->FloatingPixels == Current->FloatingPixels) {
        FModified = false;
        FSaveUndoDone = true;
        return;
    }
    DropRedoTail();

    if (UndoCount() > UndoMemoryKeepSteps && ka::AvailableMemory() < UndoMemoryFloor)
        DropOldestUndoStep();

    auto Row = std::make_unique<TRow>();
    for (int i = 0; i < UndoRowCellCount; ++i)
        Row->AddItem(QString());
    if (FControlMode == TControlMode::cmEffectDraw)
        Row->Items(UndoStateNameCell).SetText(EffectDrawStateName);
    Row->SetIData(std::move(Copies));
    FUndoDT->AddItem(std::move(Row));
    ++FUndoIndex;
    FModified = false;
    FSaveUndoDone = true;
    // The first step of a picture as read from its file.
    if (!FChanged)
        MarkSavedStep();
}

void TImageDraw::MarkSavedStep()
{
    if (!FUndoDT)
        return;
    for (int i = 0; i < FUndoDT->ItemCount(); ++i)
        FUndoDT->Items(i)->Items(UndoSavedCell).SetAsBool(i == FUndoIndex);
}

std::shared_ptr<const TBitmap32> TImageDraw::FloatingPixelsCopy()
{
    TImgSelection* Selection = RegionSelection();
    if (!Selection || !Selection->SelBitmap())
        return nullptr;
    const TUndoCopies* Current = FUndoIndex >= 0 ? UndoCopiesOf(*FUndoDT, FUndoIndex) : nullptr;
    if (!Selection->BitmapChanged() && Current && Current->FloatingPixels)
        return Current->FloatingPixels;
    Selection->SetBitmapChanged(false);
    return std::make_shared<const TBitmap32>(*Selection->SelBitmap());
}

void TImageDraw::DropRedoTail()
{
    for (int i = FUndoDT->ItemCount() - 1; i > FUndoIndex; --i)
        FUndoDT->RemoveItemByIndex(i);
}

void TImageDraw::DropOldestUndoStep()
{
    // The next step may have stored no copy of its own of some kind; it
    // takes over the oldest step's, which would otherwise be lost with it.
    if (TUndoCopies* Next = UndoCopiesOf(*FUndoDT, 1))
        if (const TUndoCopies* Oldest = UndoCopiesOf(*FUndoDT, 0))
            Next->InheritFrom(*Oldest);
    FUndoDT->RemoveItemByIndex(0);
    --FUndoIndex;
}

void TImageDraw::KeepOriginalThroughHistory()
{
    if (!FUndoDT || FUndoDT->ItemCount() == 0)
        return;
    // The first step holds the copy every later step finds by searching back.
    const auto Original = std::make_shared<const TUndoOriginal>(TUndoOriginal{FOriBmp, FOriBmpFileMS});
    for (int i = 0; i < FUndoDT->ItemCount(); ++i)
        if (TUndoCopies* Step = UndoCopiesOf(*FUndoDT, i))
            Step->Original = i == 0 ? Original : nullptr;
}

void TImageDraw::Undo()
{
    --FUndoIndex;
    Godo(false);
}

void TImageDraw::Redo()
{
    ++FUndoIndex;
    Godo(false);
}

void TImageDraw::Godo(bool NotSetChanged)
{
    if (!FUndoDT || FUndoIndex < 0 || FUndoIndex >= FUndoDT->ItemCount())
        return;
    if (OnGodoStart)
        OnGodoStart(this, FUndoDT->Items(FUndoIndex)->Items(UndoStateNameCell).Text());
    FUndoRedoing = true;
    RestoreUndoCopies();
    InitBitmap();
    if (!NotSetChanged) {
        // Back at the step the files hold: nothing to save.
        if (FUndoDT->Items(FUndoIndex)->Items(UndoSavedCell).AsBool()) {
            FChanged = false;
            if (OnChanged)
                OnChanged(this);
        } else {
            SetChanged(true);
        }
    }
    FModified = false;
    FUndoRedoing = false;
    // The objects are new ones even where their ids are the same: whoever
    // shows the selection shows it afresh.
    FReportedSelectedIds.reset();
    ShapeSelectStateChanged(true);
}

void TImageDraw::RestoreUndoCopies()
{
    const TDataTable& History = *FUndoDT;

    if (const auto Picture = LatestUndoCopy(History, FUndoIndex, &TUndoCopies::Picture)) {
        FSrcBmp = *Picture;
        FComposeAll = true;
    }
    FSrcBmpChanged = false;

    if (const auto Original = LatestUndoCopy(History, FUndoIndex, &TUndoCopies::Original);
        Original && (Original->FileBytes != FOriBmpFileMS || !SamePixels(Original->Bmp, FOriBmp))) {
        FOriBmp = Original->Bmp;
        FOriBmpFileMS = Original->FileBytes;
        FOriBmpThumbChanged = true;
        if (OnOriBmpChanged)
            OnOriBmpChanged(this);
    }

    // The old objects go with their rows; none is current any more.
    SetCurrentShapeId(-1);
    if (const auto Objects = LatestUndoCopy(History, FUndoIndex, &TUndoCopies::Objects))
        FDT.Init(*Objects);
    RowsToShapes(-1);
    if (const auto Stickers = LatestUndoCopy(History, FUndoIndex, &TUndoCopies::StickerImages))
        TakeStickerImages(*Stickers);

    // Lifted pixels come back with their selection: the picture of the step
    // already has the hole they left.
    if (const TUndoCopies* Step = UndoCopiesOf(History, FUndoIndex); Step && Step->FloatingPixels)
        if (TImgSelection* Region = RegionSelection()) {
            Region->SetSelBitmap(std::make_unique<TBitmap32>(*Step->FloatingPixels));
            Region->SetBitmapChanged(false);
        }
    SelectionScaleChanged();

    const auto Selection = LatestUndoCopy(History, FUndoIndex, &TUndoCopies::Selection);
    if (Selection && Selection->ToolType == FToolType)
        for (const int Id : Selection->Ids)
            if (const int Index = IndexOfShapeId(Id); Index >= 0)
                ShapeAt(Index)->Select();
}

void TImageDraw::ClearUndo()
{
    if (FUndoDT)
        FUndoDT->Clear();
    FUndoIndex = -1;
}

void TImageDraw::ClearUndoStateName(const QString& S)
{
    if (!FUndoDT)
        return;
    for (int i = 0; i < FUndoDT->ItemCount(); ++i)
        if (TCell& Name = FUndoDT->Items(i)->Items(UndoStateNameCell); Name.Text() == S)
            Name.SetText(QString());
}

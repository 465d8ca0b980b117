#include "document/ImageDraw.h"

#include "document/CanvasHandles.h"
#include "document/HandleImages.h"
#include "document/OverlayPainter.h"
#include "document/RowMigration.h"

#include "objects/ImageCrop.h"
#include "objects/ImageSmall.h"
#include "objects/ImageText.h"
#include "objects/ImgShape.h"
#include "objects/RowCells.h"
#include "objects/ShapeGeometry.h"
#include "objects/ShapeRows.h"

#include "common/KaMath.h"
#include "common/KaOutsideFile.h"
#include "raster/BitmapDraw.h"
#include "raster/PaintStroke.h"

#include <QtCore/QFileInfo>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor32 TransparentWhite = ka::Color32(255, 255, 255, 0);
constexpr TColor32 OpaqueWhite = ka::Color32(255, 255, 255);
constexpr int WhiteTableColor = 0xFFFFFF;
// The name the editor gives its watermark object.
const QString WatermarkName = QStringLiteral("Watermark");
// A document file is read whole; beyond this it cannot be one of ours.
constexpr qint64 MaxDocumentFileSize = qint64(1) << 30;

// Dst covered with copies of Pattern laid from its top-left corner.
void TilePattern(const TBitmap32& Pattern, TBitmap32& Dst)
{
    for (int Y = 0; Y < Dst.Height(); ++Y) {
        const TColor32* Src = Pattern.ScanLine(Y % Pattern.Height());
        TColor32* Row = Dst.ScanLine(Y);
        for (int X = 0; X < Dst.Width(); X += Pattern.Width())
            std::copy_n(Src, std::min(Pattern.Width(), Dst.Width() - X), Row + X);
    }
}

QByteArray ReadDocumentFile(const QString& FileName)
{
    ka::TOutsideFileStatus Status = ka::TOutsideFileStatus::fsOk;
    std::optional<QByteArray> Bytes = ka::ReadOutsideFile(FileName, MaxDocumentFileSize, &Status);
    if (Status == ka::TOutsideFileStatus::fsTooLarge)
        throw ka::EDocumentFileError("The document file is too large to be one of this program's.");
    if (!Bytes)
        throw ka::EDocumentFileError("The document file " + ka::OutsideFileProblem(Status).toStdString() + '.');
    return std::move(*Bytes);
}

} // namespace

TImageDraw::TImageDraw(TDocumentSource Source)
    : FFileName(Source.ImageFile),
      FLanguageIndex(Source.LangIndex),
      FSrcBmpBitsPixelPer(Source.BitsPerPixel),
      FCtrBmpY(ka::MakeFramedHandle(7, ka::Color32(255, 255, 0))),
      FCtrBmpG(ka::MakeFramedHandle(7, ka::Color32(0, 255, 0))),
      FCtrBmpB(ka::MakeFramedHandle(7, ka::Color32(135, 206, 235))),
      FCtrBmpW(ka::MakeFramedHandle(6, OpaqueWhite)),
      FCtrBmpY2(ka::MakeRoundHandle(ka::Color32(255, 255, 0))),
      FCtrBmpG2(ka::MakeRoundHandle(ka::Color32(0, 255, 0))),
      FCtrBmpW2(ka::MakeRoundHandle(OpaqueWhite)),
      FCtrBmpY3(ka::MakeDiamondHandle(ka::Color32(255, 255, 0))),
      FCtrBmpAH(ka::MakeHorzArrowHandle()),
      FCtrBmpAV(ka::MakeVertArrowHandle()),
      FBrushBitmap(ka::MakeStripeBrush())
{
    FWMBmp.SetDrawMode(TDrawMode::dmBlend);
    FWMBmp.SetCombineMode(TCombineMode::cmMerge);
    const TLoadedFrom From = LoadSource(Source);
    if (FSrcBmpBitsPixelPer == -1)
        FSrcBmpBitsPixelPer = ka::ReadChoiceCell(*FFileDT.Items(0), ka::FileBitsPerPixelCell, 0, 0, 32);
    const bool FromDocument = From == TLoadedFrom::DocumentStream || From == TLoadedFrom::DocumentFile;
    if (FromDocument)
        PrepareReadRows(From == TLoadedFrom::DocumentStream);
    ReadGuidesAndRuler();
    FChanged = From == TLoadedFrom::DocumentStream || From == TLoadedFrom::NewPicture;
    if (FromDocument && (SelectionExists() || CropExists()))
        ShapeSelectStateChanged(true);
}

TImageDraw::~TImageDraw() = default;

TImageDraw::TLoadedFrom TImageDraw::LoadSource(TDocumentSource& Source)
{
    const bool PictureFileExists = !FFileName.isEmpty() && QFileInfo::exists(FFileName);
    if (PictureFileExists) {
        FFileType = ka::ImageFormatOf(FFileName);
        FProfile = FFileName + u".qlda"_s;
    }
    if (!Source.DocumentStream.isEmpty()) {
        LoadDocument(Source.DocumentStream, ka::TDocumentLayout::Stream);
        return TLoadedFrom::DocumentStream;
    }
    if (PictureFileExists) {
        const QString DocumentFile = ka::FindDocumentFile(FFileName);
        if (!DocumentFile.isEmpty()) {
            LoadDocument(ReadDocumentFile(DocumentFile), ka::TDocumentLayout::File);
            return TLoadedFrom::DocumentFile;
        }
        LoadPictureFile(std::move(Source.Picture), Source.CanvasTransparent);
        return TLoadedFrom::PictureFile;
    }
    if (Source.FromClipboard)
        LoadPastedPicture(std::move(Source.Picture));
    else
        LoadNewPicture(Source);
    return TLoadedFrom::NewPicture;
}

void TImageDraw::LoadDocument(const QByteArray& Bytes, ka::TDocumentLayout Layout)
{
    ka::TDocumentPictures Pictures = ka::ReadDocument(Bytes, {FDT, FFileDT, FSelectionDT}, Layout);
    FOriBmp = std::move(Pictures.OriBmp);
    FOriBmpFileMS = std::move(Pictures.OriFileBytes);
    FSrcBmp = std::move(Pictures.SrcBmp);
    FLoadedStickerImages = std::move(Pictures.StickerImages);
}

void TImageDraw::PrepareReadRows(bool FromStream)
{
    // A live region selection does not outlive its picture's closing; the
    // named selections are kept in SelectionDT.
    if (!FromStream && LastRowIsOfType(TShapeType::shSelection))
        RemoveShapeRow(FDT.ItemCount() - 1);
    // The rows now have the version's layout: a parked stream of this
    // document is not migrated a second time.
    TCell& Version = FFileDT.Items(0)->Items(ka::FileVersionCell);
    const int StoredVersion = Version.Value();
    Version.SetValue(ka::MigrateShapeRows(FDT, StoredVersion));
    ka::ResetDerivedCells(FDT);
    RowsToShapes(-1);
    TakeStickerImages(std::exchange(FLoadedStickerImages, {}));
    if (StoredVersion < ka::FirstPicturePointsVersion)
        UpgradeCalloutPoints();
    // The editor's watermark is laid anew on every opening, never kept.
    for (int Id = GetShapeIdByName(WatermarkName); Id >= 0; Id = GetShapeIdByName(WatermarkName))
        DeleteShapeById(Id);
}

void TImageDraw::UpgradeCalloutPoints()
{
    for (int i = 0; i < FDT.ItemCount(); ++i)
        if (auto* Text = dynamic_cast<TImgText*>(ShapeAt(i))) {
            Text->UpgradePoints();
            Text->WriteRow(*FDT.Items(i));
        }
}

void TImageDraw::LoadPictureFile(TBitmap32 Picture, bool CanvasTransparent)
{
    InitTables(WhiteTableColor, CanvasTransparent);
    // The file's own bytes keep its encoding when the document is saved.
    // Only files a document can hold are kept; larger ones are saved re-encoded.
    FOriBmpFileMS = ka::ReadOutsideFile(FFileName, MaxDocumentFileSize).value_or(QByteArray());
    if (!FOriBmpFileMS.isEmpty())
        FDT.Props(OriginalFileNameCell).SetText(EscapeText(QFileInfo(FFileName).fileName()));
    FSrcBmp = std::move(Picture);
    FOriBmp = FSrcBmp;
}

void TImageDraw::LoadPastedPicture(TBitmap32 Picture)
{
    InitTables(WhiteTableColor, false);
    FSrcBmp = std::move(Picture);
    FOriBmp = FSrcBmp;
}

void TImageDraw::LoadNewPicture(const TDocumentSource& Source)
{
    InitTables(Source.CanvasColor, Source.CanvasTransparent);
    FSrcBmp.SetSize(std::max(Source.Width, 1), std::max(Source.Height, 1));
    if (!Source.CanvasPattern.Empty())
        TilePattern(Source.CanvasPattern, FSrcBmp);
    else
        FSrcBmp.Clear(Source.CanvasTransparent ? TransparentWhite : ka::TableColorToColor32(Source.CanvasColor));
    FOriBmp = FSrcBmp;
}

void TImageDraw::InitTables(int CanvasColor, bool CanvasTransparent)
{
    FFileDT.Init(ka::FileInfoRows, ka::FileInfoCells);
    // Rows made from now on have the current layout: the stream of a picture
    // never saved must not be migrated when it is read back.
    FFileDT.Items(0)->Items(ka::FileVersionCell).SetValue(ka::DocumentVersion);
    FDT.SetPropCount(ka::DocumentPropCount);
    FDT.Props(CanvasColorCell).SetValue(CanvasColor);
    FDT.Props(CanvasTransparentCell).SetAsBool(CanvasTransparent);
}

void TImageDraw::SetTimeString(const QString& Value)
{
    FTimeString = Value;
    if (OnTimeStringChanged)
        OnTimeStringChanged(this);
}

void TImageDraw::SetChanged(bool IsSaveUndo)
{
    FChanged = true;
    if (IsSaveUndo)
        FModified = true;
    if (OnChanged)
        OnChanged(this);
}

void TImageDraw::SetUnchanged()
{
    FChanged = false;
    MarkSavedStep();
    if (OnChanged)
        OnChanged(this);
}

void TImageDraw::ShapeStateChanged()
{
    if (OnShapeStateChanged)
        OnShapeStateChanged(this);
    SetChanged(true);
}

int TImageDraw::ScaleWidth() const
{
    return ka::RoundToInt(double(Width()) * FScale);
}

int TImageDraw::ScaleHeight() const
{
    return ka::RoundToInt(double(Height()) * FScale);
}

void TImageDraw::InitBitmap()
{
    FComposeAll = true;
    // Draw recomposes it; until then it shows the picture, without a copy.
    FBitmap.SharePixels(FSrcBmp);
    // The property row may come from a damaged document: garbage reads as
    // an opaque white canvas.
    const TRow& Props = *FDT.PropertyRow();
    FCanvasTransparent = ka::ReadBoolCell(Props, CanvasTransparentCell, false);
    FCanvasColor = FCanvasTransparent
                       ? OpaqueWhite
                       : ka::TableColorToColor32(ka::ReadIntCell(Props, CanvasColorCell, WhiteTableColor));
    LayWatermark();
}

void TImageDraw::Draw()
{
    std::vector<TDrawnShape> Shapes = PrepareShapes(true);
    const TImgCrop* CropFrame = DarkeningCropFrame();
    std::optional<QRect> CropShown;
    if (CropFrame)
        CropShown = ka::ToQRect(CropFrame->SRect()).intersected(FSrcBmp.BoundsRect());
    // A view that gave up its share of the picture's pixels for painting
    // takes them back below; only what was painted needs repainting.
    const bool ShareReleased =
        std::exchange(FViewShareReleased, false) && Shapes.empty() && FWMBmp.Empty() && !CropFrame;
    // The darkening appears or goes everywhere at once; a moved frame
    // changes only where it was and where it is.
    const bool WholePicture = FComposeAll || (!ShareReleased && FBitmap.BoundsRect() != FSrcBmp.BoundsRect()) ||
                              CropShown.has_value() != FShownCropRect.has_value();
    QRect Dirty = WholePicture ? FSrcBmp.BoundsRect() : ChangedRect(Shapes).united(FSrcBmpDirty);
    if (!WholePicture && CropShown && *CropShown != *FShownCropRect)
        Dirty |= *CropShown | *FShownCropRect;
    FShownCropRect = CropShown;
    FSrcBmpDirty = QRect();
    FDrawnShapes = std::move(Shapes);
    FComposeAll = false;
    FLastDrawRect = Dirty;
    if (FDrawnShapes.empty() && FWMBmp.Empty() && !CropFrame) {
        // Nothing lies over the picture: the view shows its pixels, shared
        // with it until either changes.
        FBitmap.SharePixels(FSrcBmp);
    } else if (!Dirty.isEmpty()) {
        if (FBitmap.BoundsRect() != FSrcBmp.BoundsRect())
            FBitmap.SetSize(FSrcBmp.Width(), FSrcBmp.Height());
        // Nothing outside Dirty changes, whatever an object paints.
        struct TClip {
            TBitmap32& Bitmap;
            ~TClip() { Bitmap.ResetClipRect(); }
        } const Clip{FBitmap};
        FBitmap.SetClipRect(Dirty);
        // The canvas colour is not painted in: the view shows it under
        // Bitmap, and saving flattens onto it.
        ka::FillRect(FBitmap, Dirty, TransparentWhite);
        if (CropFrame) {
            ka::CopyRect(CropFrame->AdjustSrcBmp(), Dirty, FBitmap, Dirty.topLeft());
            const QRect Kept = Dirty.intersected(*CropShown);
            ka::CopyRect(FSrcBmp, Kept, FBitmap, Kept.topLeft());
        } else {
            ka::CopyRect(FSrcBmp, Dirty, FBitmap, Dirty.topLeft());
        }
        ka::DrawBitmap(FWMBmp, Dirty, FBitmap, Dirty.topLeft());
        for (const TDrawnShape& Drawn : FDrawnShapes)
            if (Drawn.Rect.intersects(Dirty))
                Drawn.Shape->PaintComposed(FBitmap, Drawn.WithEffects);
    }
    ViewChanged();
}

void TImageDraw::DrawTo(TBitmap32& ABitmap)
{
    const std::vector<TDrawnShape> Shapes = PrepareShapes(false);
    for (const TDrawnShape& Drawn : Shapes) {
        // Preparing cleared the changed marks the view's Draw goes by.
        if (Drawn.Changed)
            FComposeAll = true;
        Drawn.Shape->PaintComposed(ABitmap, Drawn.WithEffects);
    }
}

std::vector<TImageDraw::TDrawnShape> TImageDraw::PrepareShapes(bool ForView)
{
    std::vector<TDrawnShape> Result;
    for (int i = 0; i < FDT.ItemCount(); ++i) {
        TImgShape* Shape = ka::ShapeOf(*FDT.Items(i));
        if (!Shape || Shape->Hided() || Shape->ShapeType() == TShapeType::shCrop)
            continue;
        // A flattened picture keeps no live selection.
        if (!ForView && Shape->ShapeType() == TShapeType::shSelection)
            continue;
        Shape->ApplyEffectPresets(FShadowDT, FReflectDT, FObjGradientDT);
        // An object being created or reshaped changes with every mouse move.
        const bool Changed = Shape->Changed2() || Shape->Rotated2() || Shape->Creating() || Shape->Adjusting();
        const bool WithEffects = Shape->PrepareComposed(!ForView);
        Result.push_back({Shape, Shape->DrawnRect(WithEffects), WithEffects, Changed});
    }
    return Result;
}

QRect TImageDraw::ChangedRect(const std::vector<TDrawnShape>& Shapes) const
{
    std::unordered_map<const TImgShape*, const TDrawnShape*> Before;
    for (const TDrawnShape& Drawn : FDrawnShapes)
        Before.emplace(Drawn.Shape, &Drawn);
    QRect Result;
    // The objects both compositions show, in the order of the new one.
    std::vector<const TImgShape*> Kept;
    for (const TDrawnShape& Drawn : Shapes) {
        const auto Old = Before.find(Drawn.Shape);
        if (Old == Before.end()) {
            Result |= Drawn.Rect;
            continue;
        }
        Kept.push_back(Drawn.Shape);
        if (Drawn.Changed || Drawn.Rect != Old->second->Rect)
            Result |= Drawn.Rect | Old->second->Rect;
        Before.erase(Old);
    }
    // Objects gone or hidden leave where they were.
    for (const auto& [Shape, Old] : Before)
        Result |= Old->Rect;
    // A change of order changes what covers what: rare enough to redraw all.
    auto Next = Kept.begin();
    for (const TDrawnShape& Drawn : FDrawnShapes)
        if (Next != Kept.end() && *Next == Drawn.Shape)
            ++Next;
        else if (std::find(Next, Kept.end(), Drawn.Shape) != Kept.end())
            return FBitmap.BoundsRect();
    return Result.intersected(FBitmap.BoundsRect());
}

void TImageDraw::ViewChanged()
{
    if (OnViewChanged)
        OnViewChanged(this);
}

void TImageDraw::SetScale(float Value)
{
    if (Value == FScale)
        return;
    FComposeAll = true;
    FScale = Value;
    // The outline of a region selection is kept in view pixels.
    SelectionScaleChanged();
}

void TImageDraw::ImageRestore()
{
    FSrcBmp = FOriBmp;
    FSrcBmpChanged = true;
    InitBitmap();
    SetChanged(true);
}

void TImageDraw::SrcBmpToOriBmp()
{
    FOriBmp = FSrcBmp;
    FOriBmpFileMS.clear();
    FOriBmpThumbChanged = true;
    KeepOriginalThroughHistory();
    SetChanged(false);
    FDT.Props(OriginalFileNameCell).SetText(QString());
    if (OnOriBmpChanged)
        OnOriBmpChanged(this);
}

TBitmap32 TImageDraw::MakeThumbOfOriBmp(int ThumbWidth, int ThumbHeight)
{
    const QSize Box(ThumbWidth, ThumbHeight);
    if (FOriBmpThumbChanged || Box != FOriBmpThumbBox) {
        ka::FitBitmap(FOriBmp, FOriBmpThumb, ThumbWidth, ThumbHeight);
        FOriBmpThumbBox = Box;
        FOriBmpThumbChanged = false;
    }
    return FOriBmpThumb;
}

void TImageDraw::SetControlMode(TControlMode Value)
{
    if (Value == FControlMode)
        return;
    FControlMode = Value;
    ViewChanged();
}

QPoint TImageDraw::ViewPoint(int X, int Y) const
{
    return {ka::RoundToInt(double(X) * FScale) + FOffsetHorz, ka::RoundToInt(double(Y) * FScale) + FOffsetVert};
}

QRect TImageDraw::PictureViewRect() const
{
    return QRect(FOffsetHorz, FOffsetVert, ScaleWidth(), ScaleHeight());
}

std::array<QRect, 8> TImageDraw::CanvasHandleRects() const
{
    return ka::CanvasHandleRects(PictureViewRect());
}

void TImageDraw::PaintOverlay(QPainter& ViewPainter, QSize ViewSize) const
{
    TOverlayPainter(*this, ViewPainter, ViewSize).Paint();
}

#pragma once
// TImageDraw: the document, one open picture with everything that belongs
// to it. It owns the picture's pixels in several bitmaps, the object table
// DT, the file information, the saved selections, guides and a measuring
// ruler, the watermark layer, and paints the overlay (handles and tool
// cursors) over the editor's view.
//
// The view shows Bitmap, which Draw composes from the working picture
// SrcBmp, the watermark layer and the objects; the view then calls
// PaintOverlay. Positions on the view are picture positions times Scale,
// rounded, plus the view's offsets (ViewPoint).
//
// A document is not thread-safe: every call comes from the thread that
// owns it. Workers get copies (MakeThumbOfOriBmp).

#include "document/DocumentFile.h"
#include "document/DocumentModes.h"
#include "document/DocumentSource.h"
#include "document/EffectBrushState.h"
#include "raster/EffectMode.h"
#include "document/ShapeSelection.h"

#include "objects/ShapeHost.h"
#include "objects/ShapeType.h"

#include "raster/Bitmap32.h"
#include "raster/KaImageFiles.h"
#include "raster/PixelRegion.h"
#include "raster/Redaction.h"
#include "storage/KaDataTable.h"

#include <QtCore/QByteArray>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QTransform>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class TImgCrop;
class TImgFreeShape;
class TImgSelection;
class TImgSmall;
class TImgShape;
class TPaintStroke;
struct TEffectJob;
namespace ka {
enum class TGeometryRefusal;
}
struct TGradientStops;
namespace ka {
struct TAdjustParams;
}

class TImageDraw : public TShapeHost {
public:
    using TNotifyEvent = std::function<void(TImageDraw* Sender)>;

    // A position not set (no gradient drag, no clone start).
    static constexpr int NoPosition = -100000;

    // Property cells of DT that hold document values.
    static constexpr int OriginalFileNameCell = ka::OriFileNameCell; // escaped; empty when the original is kept as pixels
    static constexpr int CanvasColorCell = 10;     // a table colour
    static constexpr int CanvasTransparentCell = 14;
    static constexpr int RulerCell = 17;      // "-1.X1.Y1.X2.Y2"; empty without a ruler
    static constexpr int HorzGuidesCell = 18; // Y positions joined by "."
    static constexpr int VertGuidesCell = 19; // X positions joined by "."

    // Builds the document from the first source that applies (see
    // TDocumentSource); throws ka::EDocumentFileError for a damaged document
    // file or stream.
    explicit TImageDraw(TDocumentSource Source);
    ~TImageDraw() override;
    TImageDraw(const TImageDraw&) = delete;
    TImageDraw& operator=(const TImageDraw&) = delete;

    // --- identity and options

    const QString& FileName() const { return FFileName; }
    TImageFormat FileType() const { return FFileType; }
    // The document file: the picture path followed by ".qlda"; empty for a
    // picture without file.
    const QString& Profile() const { return FProfile; }
    int LanguageIndex() const override { return FLanguageIndex; }
    int SrcBmpBitsPixelPer() const { return FSrcBmpBitsPixelPer; }
    void SetSrcBmpBitsPixelPer(int Value) { FSrcBmpBitsPixelPer = Value; }
    // Changes not saved to the files.
    bool Changed() const { return FChanged; }
    // Something changed since the last undo snapshot.
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }
    // The pixels of SrcBmp changed since the last undo snapshot.
    bool SrcBmpChanged() const { return FSrcBmpChanged; }
    void SetSrcBmpChanged(bool Value) { FSrcBmpChanged = Value; }
    bool NotSaveDataFile() const { return FNotSaveDataFile; }
    void SetNotSaveDataFile(bool Value) { FNotSaveDataFile = Value; }
    // Anti-aliasing of new region selections.
    bool Antialiasing() const { return FAntialiasing; }
    void SetAntialiasing(bool Value) { FAntialiasing = Value; }
    // The last timing, for diagnosis; setting it fires OnTimeStringChanged.
    const QString& TimeString() const { return FTimeString; }
    void SetTimeString(const QString& Value);

    // Changed := true and, with IsSaveUndo, Modified := true; fires OnChanged.
    void SetChanged(bool IsSaveUndo);
    // Changed := false without saving, for a picture that can be made again
    // as it is; fires OnChanged. Save does the same after writing.
    void SetUnchanged();

    // --- files (document/DocumentFileSave.cpp)

    // Writes the picture file, flattened against the canvas colour, then
    // the document file (Profile) unless NotSaveDataFile; with
    // NotSaveDataFile a document file of an earlier save is removed, so that
    // it cannot bring back the old picture on the next open. Then Changed
    // := false and OnChanged fires. Throws EInOutError when a file cannot be
    // written, and for a picture format that cannot be written (nothing is
    // written then and the document stays changed).
    void Save();
    // Save under FileName: its extension gives the format, Profile follows.
    void SaveAs(const QString& FileName);
    // The in-memory document stream that parks this document; a document
    // built from it (TDocumentSource::DocumentStream) is this one again.
    QByteArray SaveToStream();

    // --- export (document/DocumentExport.cpp)

    // The save dialog's format filter that matches the original picture
    // file: 1 JPEG, 2 PNG, 3 GIF, 4 BMP; 1 without such a file.
    int ExportGetFilterIndex() const;
    // Writes the original image, never the working picture, to FileName as
    // its extension says: .bmp (24 bits), .png (no alpha), JPEG (best
    // quality), anything else GIF. The original file's bytes go out
    // unchanged when they already are that format. Throws EInOutError.
    void ExportOriBmpAs(const QString& FileName) const;
    // The byte size of the composed picture (Bitmap) merged onto opaque
    // white as a JPEG of Quality 0 to 100; nothing is written to disk.
    // Throws EInOutError when the encoder fails.
    qint64 CalcJpgFileSize(int Quality) const;

    // --- system clipboard (document/DocumentClipboard.cpp)
    // Without a QGuiApplication (the command line) these change nothing.

    // Replaces the clipboard's content by a picture on opaque white: with
    // bMerged the composed picture (Bitmap), else the working picture.
    void CopyImageToClipboard(bool bMerged) const;
    // Replaces the clipboard's content by the current sticker's picture on
    // opaque white; nothing when the current object is no sticker.
    void CopySmallToClipboard() const;
    // Replaces the clipboard's content by the text S.
    static void CopyText(const QString& S);
    // Fires OnShapeStateChanged, then SetChanged(true).
    void ShapeStateChanged() override;

    // --- pictures

    // The working picture: painting, fills, effects and geometry change it.
    // Handing it out for change makes the next Draw recompose everything.
    TBitmap32& SrcBmp()
    {
        FComposeAll = true;
        return FSrcBmp;
    }
    const TBitmap32& SrcBmp() const { return FSrcBmp; }
    // Copies of SrcBmp held while an effect, a frame or an effect brush is
    // applied; null otherwise.
    TBitmap32* SrcBmp_T() const { return FSrcBmp_T.get(); }
    void SetSrcBmp_T(std::unique_ptr<TBitmap32> Value) { FSrcBmp_T = std::move(Value); }
    TBitmap32* SrcBmp_T2() const { return FSrcBmp_T2.get(); }
    void SetSrcBmp_T2(std::unique_ptr<TBitmap32> Value) { FSrcBmp_T2 = std::move(Value); }
    // The view bitmap: what Draw composed, and what objects paint into.
    const TBitmap32& Bitmap() const { return FBitmap; }
    TBitmap32& Bitmap() override { return FBitmap; }
    // The picture as loaded, or as fixed by SrcBmpToOriBmp.
    const TBitmap32& OriBmp() const { return FOriBmp; }
    // The bytes of the picture file while OriBmp equals that file (DT cell
    // OriginalFileNameCell names it); empty otherwise.
    const QByteArray& OriBmpFileBytes() const { return FOriBmpFileMS; }
    TBitmap32& EffectMaskBmp() { return FEffectMaskBmp; }
    TBitmap32& FrameMaskBmp() { return FFrameMaskBmp; }

    // Set by InitBitmap from DT: a transparent canvas has opaque white as
    // its colour.
    bool CanvasTransparent() const { return FCanvasTransparent; }
    TColor32 CanvasColor() const { return FCanvasColor; }

    // Size of Bitmap, and that size times Scale, rounded.
    int Width() const { return FBitmap.Width(); }
    int Height() const { return FBitmap.Height(); }
    int ScaleWidth() const;
    int ScaleHeight() const;

    // Bitmap takes the size of SrcBmp, the canvas its colour from DT, the
    // watermark layer is made anew.
    void InitBitmap();
    // Recomposes Bitmap: the working picture, the watermark layer, then the
    // objects; then the view repaints. Objects naming a preset effect take
    // its settings first. When only objects changed since the last Draw,
    // only the part of Bitmap where they were or are now is recomposed,
    // with the same result; a new picture, size or scale recomposes all.
    void Draw();
    // What the last Draw recomposed, in picture pixels: the part of Bitmap
    // the view has to repaint. Empty when nothing changed.
    QRect LastDrawRect() const { return FLastDrawRect; }
    // Draws the visible objects, except crop frames and region selections,
    // with all their effects onto ABitmap: how objects are flattened.
    void DrawTo(TBitmap32& ABitmap);

    // SrcBmp := the original image; then InitBitmap and SetChanged(true).
    void ImageRestore();
    // The original image := SrcBmp; it is now kept as pixels, not as the
    // file's bytes, and no undo or redo brings the old one back. Fires
    // OnOriBmpChanged.
    void SrcBmpToOriBmp();
    // --- redaction (document/Redaction.cpp)
    // The area Redact covers now: the region selection (unless its pixels
    // float), else the box of the one selected object; empty without either.
    TPixelRegion RedactArea() const;
    // Covers Area of the working picture and writes the same pixels into
    // the original image, whose kept file bytes are dropped, so neither a
    // file written afterwards nor Restore holds what was covered. An
    // original of another size than the picture (after a crop, turn or
    // resize) cannot be matched pixel for pixel: it becomes the redacted
    // picture. Marks a snapshot due. False when Area misses the picture.
    bool Redact(const TPixelRegion& Area, const ka::TRedactParams& Params);
    // When the one selected object is an image sticker (and no region
    // selection is live): covers the sticker's own picture, which every
    // file and stream written afterwards stores. Marks a snapshot due.
    // False when there is no such sticker.
    bool RedactSelectedSticker(const ka::TRedactParams& Params);
    // Covers Area (in the sticker's own pixels) of the picture of the image
    // sticker on row Row, which the document file then stores as it is now.
    // Marks a snapshot due. False when Row holds no sticker or Area misses
    // its picture.
    bool RedactSticker(int Row, const TPixelRegion& Area, const ka::TRedactParams& Params);
    // After a crop: whether the original still holds pixels the picture no
    // longer shows, and whether the user was asked about dropping them.
    bool OriginalHoldsCutAway() const { return !FOriBmp.Empty() && FOriBmp.BoundsRect().size() != FSrcBmp.BoundsRect().size(); }
    bool CutAwayQuestionAsked() const { return FCutAwayQuestionAsked; }
    void SetCutAwayQuestionAsked() { FCutAwayQuestionAsked = true; }
    // The original image := the cropped picture; marks a snapshot due.
    void DropCutAwayOriginal();

    // A copy of the original image fitted into the box, for the effect
    // pane's worker: the editor takes it on the document's thread and hands
    // the copy over, so the worker never reads the document. The fitted
    // picture is kept and made again only when the original image or the
    // box changed.
    TBitmap32 MakeThumbOfOriBmp(int ThumbWidth, int ThumbHeight);

    // --- tables

    // The objects, bottom-most first; its property row holds the document
    // values (the ...Cell constants). Each row owns its object
    // (objects/ShapeRows.h).
    TDataTable& DT() { return FDT; }
    const TDataTable& DT() const { return FDT; }
    // The ids of the selected objects, in selection order.
    TRow& SelectedIds() override { return FSelectedIds; }
    const TRow& SelectedIds() const { return FSelectedIds; }
    // File information: 5 rows of 20 cells, only row 0 used.
    TDataTable& FileDT() { return FFileDT; }
    // The named saved selections.
    TDataTable& SelectionDT() { return FSelectionDT; }
    // Named region selections (document/NamedSelections.cpp). SaveSelection
    // stores the current object, which must be a region selection, under
    // Name (a name found ignoring case is replaced); LoadSelection makes
    // the named one the document's selection. False when nothing was done.
    bool SaveSelection(const QString& Name);
    bool LoadSelection(const QString& Name);
    // The editor's tables, assigned after construction; not owned.
    TDataTable* PropDT() const { return FPropDT; }
    void SetPropDT(TDataTable* Value) { FPropDT = Value; }
    TDataTable* ShadowDT() const { return FShadowDT; }
    void SetShadowDT(TDataTable* Value) { FShadowDT = Value; }
    TDataTable* ReflectDT() const { return FReflectDT; }
    void SetReflectDT(TDataTable* Value) { FReflectDT = Value; }
    TDataTable* ObjGradientDT() const { return FObjGradientDT; }
    void SetObjGradientDT(TDataTable* Value) { FObjGradientDT = Value; }
    TDataTable* UndoDT() const { return FUndoDT; }
    void SetUndoDT(TDataTable* Value) { FUndoDT = Value; }

    // --- undo and redo (document/Undo.cpp). The history is UndoDT, one row
    // per step, oldest first: cell UndoStateNameCell names the state the
    // step was taken in, cell UndoSavedCell marks the step the files hold
    // (undoing or redoing back to it leaves nothing to save), the row's
    // IData holds its TUndoCopies.

    static constexpr int UndoRowCellCount = 5;
    static constexpr int UndoSavedCell = 0;
    static constexpr int UndoStateNameCell = 4;
    // The state name of steps taken while an effect brush is active.
    static inline const QString EffectDrawStateName = QStringLiteral("EffectDraw");
    // Below this much free memory a history of more than
    // UndoMemoryKeepSteps steps gives up its oldest step at each snapshot.
    static constexpr std::uint64_t UndoMemoryFloor = 360ull * 1024 * 1024;
    static constexpr int UndoMemoryKeepSteps = 4;

    // Starts the history of a freshly opened picture: every step after
    // none is dropped and a first step holding everything is taken.
    void SaveUndoFirst();
    // Takes a step when Modified; otherwise nothing.
    void SaveUndo();
    // Step back or forward and restore it; callers check the bounds.
    void Undo();
    void Redo();
    // Restores the state of step UndoIndex; unless NotSetChanged the
    // document is marked changed.
    void Godo(bool NotSetChanged);
    // Forgets every step.
    void ClearUndo();
    // Empties the state name of every step named S.
    void ClearUndoStateName(const QString& S);
    // The current step, -1 before the first one.
    int UndoIndex() const { return FUndoIndex; }
    void SetUndoIndex(int Value) { FUndoIndex = Value; }
    int UndoCount() const;
    // A step was taken; the editor clears it before operations that may
    // end without one.
    bool SaveUndoDone() const { return FSaveUndoDone; }
    void SetSaveUndoDone(bool Value) { FSaveUndoDone = Value; }
    // True while Godo restores a state.
    bool UndoRedoing() const { return FUndoRedoing; }
    // The editor's tool; a step's selection is given back under the same tool.
    int ToolType() const { return FToolType; }
    void SetToolType(int Value) { FToolType = Value; }

    // --- handle images of the overlay and the objects

    const TBitmap32& CtrBmpY() const override { return FCtrBmpY; }
    const TBitmap32& CtrBmpG() const { return FCtrBmpG; }
    const TBitmap32& CtrBmpB() const { return FCtrBmpB; }
    const TBitmap32& CtrBmpW() const { return FCtrBmpW; }
    const TBitmap32& CtrBmpY2() const override { return FCtrBmpY2; }
    const TBitmap32& CtrBmpG2() const override { return FCtrBmpG2; }
    const TBitmap32& CtrBmpW2() const override { return FCtrBmpW2; }
    const TBitmap32& CtrBmpY3() const { return FCtrBmpY3; }
    const TBitmap32& CtrBmpAH() const override { return FCtrBmpAH; }
    const TBitmap32& CtrBmpAV() const override { return FCtrBmpAV; }
    // The stripes of region selections.
    const TBitmap32& BrushBitmap() const { return FBrushBitmap; }

    // --- view and tool state, set by the editor

    float Scale() const { return FScale; }
    void SetScale(float Value);
    // Where the picture's origin lies in the view.
    int OffsetHorz() const { return FOffsetHorz; }
    void SetOffsetHorz(int Value) { FOffsetHorz = Value; }
    int OffsetVert() const { return FOffsetVert; }
    void SetOffsetVert(int Value) { FOffsetVert = Value; }
    // A change repaints the overlay.
    TControlMode ControlMode() const { return FControlMode; }
    void SetControlMode(TControlMode Value);

    // The view position of picture position (X, Y).
    QPoint ViewPoint(int X, int Y) const override;
    // The picture's rectangle in the view.
    QRect PictureViewRect() const;

    // The mouse in picture pixels.
    int MovedX() const { return FMovedX; }
    void SetMovedX(int Value) { FMovedX = Value; }
    int MovedY() const { return FMovedY; }
    void SetMovedY(int Value) { FMovedY = Value; }
    // The pointer is over the view: brush outlines are drawn only then.
    bool PointerInView() const { return FPointerInView; }
    void SetPointerInView(bool Value) { FPointerInView = Value; }
    bool LeftMouseDown() const { return FLeftMouseDown; }
    void SetLeftMouseDown(bool Value) { FLeftMouseDown = Value; }
    bool PressAlt() const { return FPressAlt; }
    void SetPressAlt(bool Value) { FPressAlt = Value; }
    bool PressSht() const override { return FPressSht; }
    void SetPressSht(bool Value) { FPressSht = Value; }
    bool PressCtl() const override { return FPressCtl; }
    void SetPressCtl(bool Value) { FPressCtl = Value; }
    // From a mouse press on the picture until its release or until the edit
    // menu closes.
    bool Busing() const { return FBusing; }
    void SetBusing(bool Value) { FBusing = Value; }

    // Canvas handles (1..8, see document/CanvasHandles.h) in view pixels.
    std::array<QRect, 8> CanvasHandleRects() const;
    // The handle being dragged, 0 for none; the drag in view pixels, and
    // the same drag in picture pixels.
    int CanvasCtrIndex() const { return FCanvasCtrIndex; }
    void SetCanvasCtrIndex(int Value) { FCanvasCtrIndex = Value; }
    int CanvasCtrDx() const { return FCanvasCtrDx; }
    void SetCanvasCtrDx(int Value) { FCanvasCtrDx = Value; }
    int CanvasCtrDy() const { return FCanvasCtrDy; }
    void SetCanvasCtrDy(int Value) { FCanvasCtrDy = Value; }
    int CanvasDx() const { return FCanvasDx; }
    void SetCanvasDx(int Value) { FCanvasDx = Value; }
    int CanvasDy() const { return FCanvasDy; }
    void SetCanvasDy(int Value) { FCanvasDy = Value; }

    // Painting tools (cmProcess): the tool and its width in picture pixels.
    TProcessBitmapMode ProcessMode() const { return FProcessMode; }
    void SetProcessMode(TProcessBitmapMode Value) { FProcessMode = Value; }
    int ProcessWidth() const { return FProcessWidth; }
    void SetProcessWidth(int Value) { FProcessWidth = Value; }
    // Where the first clone-stamp stroke after picking the source began
    // (as passed to the stamp: the tip's top-left corner); NoPosition before.
    int ProcessStampStartX() const { return FProcessStampStartX; }
    void SetProcessStampStartX(int Value) { FProcessStampStartX = Value; }
    int ProcessStampStartY() const { return FProcessStampStartY; }
    void SetProcessStampStartY(int Value) { FProcessStampStartY = Value; }
    // The point picked as clone source, none before one was picked. The
    // source and its picture are kept for every document of the process.
    std::optional<QPoint> CloneSource() const { return FCloneSource; }
    void SetCloneSource(std::optional<QPoint> Value) { FCloneSource = Value; }

    // Effect brushes (cmEffectDraw): the effect and the brush square in
    // picture pixels, and the brush colour of colourize and highlighter.
    TEffectMode EffectMode() const { return FEffectMode; }
    void SetEffectMode(TEffectMode Value) { FEffectMode = Value; }
    QRect EffectDrawRect() const { return FEffectDrawRect; }
    void SetEffectDrawRect(const QRect& Value) { FEffectDrawRect = Value; }
    TColor32 EffectDrawColor() const { return FEffectDrawColor; }
    void SetEffectDrawColor(TColor32 Value) { FEffectDrawColor = Value; }

    // --- effect brushes (document/EffectDrawing.cpp). Choosing the tool
    // calls EffectDrawBegin; a press EffectDrawPrepare and EffectDrawDo(true);
    // moves EffectDrawDo (IsDo while the left button is down); the release
    // EffectDrawEnd, after which the editor takes the stroke's undo step; a
    // new value EffectDrawReBegin; leaving the tool EffectDrawOver.
    void EffectDrawBegin(int Value);
    void EffectDrawReBegin(int Value, bool FirstBegin);
    void EffectDrawPrepare(bool Left, bool Right, int X, int Y);
    // Returns whether the picture changed.
    bool EffectDrawDo(bool IsDo, bool Left, bool Right, int X, int Y);
    void EffectDrawEnd();
    // Unless IsUndo, bokeh or colouring left without painting gives the
    // picture back and drops the snapshots they took.
    void EffectDrawOver(bool IsUndo);
    bool EffectDrawing() const { return FEffectBrush != nullptr; }
    bool EffectDrawDone() const { return FEffectBrush && FEffectBrush->Done; }
    bool EffectDrawErase() const { return FEffectDrawErase; }
    void SetEffectDrawErase(bool Value) { FEffectDrawErase = Value; }
    int EffectDrawRadius() const { return FEffectDrawRadius; }
    void SetEffectDrawRadius(int Value) { FEffectDrawRadius = std::max(Value, 1); }
    int EffectDrawStyle() const { return FEffectDrawStyle; }
    void SetEffectDrawStyle(int Value) { FEffectDrawStyle = std::clamp(Value, 0, 3); }

    // --- the effect cycle (document/ImageDrawEffects.cpp): EffectBegin backs
    // the target up, each Do recomputes the effect from that backup into the
    // target, EffectEnd applies (one undo step) or restores the backup bit for
    // bit. The target is the selected sticker (EffectSmall), else the lifted
    // pixels of the region selection, else the working picture, where only
    // the pixels inside a region selection are written.

    bool EffectSmall() const { return FEffectSmall; }
    void SetEffectSmall(bool Value) { FEffectSmall = Value; }
    // Cancel undoes the last step instead of restoring the backup.
    bool EffectUndoOnCancel() const { return FEffectUndoOnCancel; }
    void SetEffectUndoOnCancel(bool Value) { FEffectUndoOnCancel = Value; }
    // Begins the effect EffectMode on its target. False, with nothing begun,
    // when there is nothing to act on: EffectSmall without one selected
    // sticker, a region selection that lies outside the picture, or a style
    // effect whose overlay picture (EffectMaskBmp) is empty.
    bool EffectBegin();
    bool EffectBegun() const { return FSrcBmp_T != nullptr; }
    void EffectDo(int Value, bool OptionChecked);
    void EffectDo2(int Value1, int Value2, int Value3, int Value4, TColor32 ValueColor, int ValueBlendMode,
                   bool OptionChecked);
    void EffectDoDirection(int Value, int Direction, bool OptionChecked);
    // The geometry job (free rotation, skew, perspective) whose result the
    // picture shows: applying the effect carries the objects along with it.
    void SetEffectGeometryJob(const TEffectJob& Job);
    // --- free rotation, skew and perspective in the effect cycle (fx-glue):
    // the modes emRotate, emSkew and emTransform, always on the whole
    // picture, which takes the size of the result and fires
    // OnProcessingDone(pmTransform). A result the picture cannot take (too
    // large, empty, folded) changes nothing and its refusal is returned;
    // grEmpty also before EffectBegin.
    ka::TGeometryRefusal EffectDoRotate(double Angle);
    ka::TGeometryRefusal EffectDoSkew(int SkewX, int SkewY);
    ka::TGeometryRefusal EffectDoTransform(double X0, double Y0, double X1, double Y1, double X2, double Y2, double X3,
                                           double Y3, int ScaleX, int ScaleY);
    ka::TGeometryRefusal EffectRunGeometry(const TEffectJob& Job);
    void ImageAdjust(const ka::TAdjustParams& Params);
    // What every Do above comes to: the job computed from the backup and
    // written into the target. Nothing before EffectBegin.
    void EffectRun(const TEffectJob& Job);
    // Apply: the document is marked changed for an undo step. Cancel: the
    // target gets its backup back. Nothing without a backup.
    void EffectEnd(bool IsApply);
    // The same run split for a worker: the pixels an effect works on (a copy
    // sharing the backup's pixels) and where they lie in the target, then
    // the worked pixels written back into the target and redrawn.
    struct TEffectWork {
        TBitmap32 Bitmap;
        QPoint Origin;
    };
    TEffectWork EffectWork() const;
    void EffectPutWork(const TBitmap32& Work);

    // Where a gradient drag began; NoPosition when none is in progress.
    int GradientStartX() const { return FGradientStartX; }
    void SetGradientStartX(int Value) { FGradientStartX = Value; }
    int GradientStartY() const { return FGradientStartY; }
    void SetGradientStartY(int Value) { FGradientStartY = Value; }

    // --- painting tools, fills and gradients (document/ImageDrawPaint.cpp,
    // document/ImageDrawFill.cpp). With a region selection they change only
    // the selected pixels.

    // Flow of brush and clone stamp, 1..100.
    int ProcessBrushFlow() const { return FProcessBrushFlow; }
    void SetProcessBrushFlow(int Value) { FProcessBrushFlow = Value; }
    // The last point of the last stroke; ProcessX is NoPosition when none
    // was painted since the tool was chosen.
    int ProcessX() const { return FProcessX; }
    void SetProcessX(int Value) { FProcessX = Value; }
    int ProcessY() const { return FProcessY; }
    // The brush table the styles come from; not owned. Without one, or with
    // an empty one, the built-in round tips serve; an index past its end
    // takes its last row.
    void SetBrushDT(const TDataTable* Value) { FBrushDT = Value; }
    const TDataTable* BrushDT() const { return FBrushDT; }
    // Alt+click with the clone stamp: the working picture as it is now and
    // (X, Y) become the clone source; the next stroke sets the start.
    void PickCloneSource(int X, int Y);
    // Starts a stroke at (X, Y) with the colour's channels at Opacity and
    // the brush style StyleIndex (-1 for pencil and eraser). False when the
    // style is refused (a spacing divisor below 1): the stroke paints nothing.
    bool ProcessBitmapBegin(int X, int Y, int Opacity, TColor32 FillColor, int StyleIndex);
    // A press (IsMove false) or a move to (X, Y) while the left button is down.
    void ProcessBitmap(bool IsMove, int X, int Y);
    // Stamps every point from the last stroke point to (X, Y).
    void ProcessBitmapByLine(int X, int Y);
    // One stamp with its top-left corner at (X, Y).
    void ProcessBitmapDo(int X, int Y);
    // Ends the stroke and frees its bitmaps.
    void ProcessBitmapEnd();
    bool ProcessStroking() const { return FStroke != nullptr; }

    // Fill tool: with a region selection every selected pixel takes Color
    // (opaque); else the 4-connected area around (X, Y) whose colours are
    // within FillTolerance of the pixel there. Nothing outside the picture.
    void Fill(int X, int Y, TColor32 Color);
    int FillTolerance() const { return FFillTolerance; }
    void SetFillTolerance(int Value) { FFillTolerance = Value; }
    // The gradient tool: Stops laid from (GradientStartX, GradientStartY)
    // to (MovedX, MovedY) in Mode (0 linear, 1 radial, 3 reflected, 4
    // diamond; others paint nothing); a lifted selection takes it in its
    // floating pixels, else a selection limits it. Nothing for a drag that
    // ends where it began.
    void GradientDo(int Mode, const TGradientStops& Stops);

    // --- guides, in picture pixels; every change is kept in DT's guide
    // cells and marks the document changed without an undo step

    const std::vector<int>& HorzGuides() const { return FHorzGuides; }
    const std::vector<int>& VertGuides() const { return FVertGuides; }
    // The guide being dragged, -1 for none.
    int HorzGuidesIndex() const { return FHorzGuidesIndex; }
    void SetHorzGuidesIndex(int Value) { FHorzGuidesIndex = Value; }
    int VertGuidesIndex() const { return FVertGuidesIndex; }
    void SetVertGuidesIndex(int Value) { FVertGuidesIndex = Value; }
    // A horizontal guide at Y (or a vertical one at X), unless one is there.
    void CreateGuides(int X, int Y, bool IsHorzGuides);
    // Moves the guide being dragged, the horizontal one to Y when one is
    // picked, else the vertical one to X; nothing when none is picked.
    void SetGuidesPosition(int X, int Y);
    void ClearGuides();
    // Locked guides cannot be picked or moved; they still show and snap.
    bool LockGuides() const { return FLockGuides; }
    void SetLockGuides(bool Value);

    // --- measuring ruler, in picture pixels; every change is kept in DT's
    // ruler cell, marks the document changed without an undo step and fires
    // OnRulerChanged

    bool RulerEnabled() const { return FRulerEnabled; }
    QPoint RulerP1() const { return FRulerP1; }
    QPoint RulerP2() const { return FRulerP2; }
    // What a drag moves: 0 the whole ruler, 1 end P1, 2 end P2, -1 nothing.
    int RulerPickMode() const { return FRulerPickMode; }
    void SetRulerPickMode(int Value) { FRulerPickMode = Value; }
    // While a new ruler is dragged out.
    bool RulerCreating() const { return FRulerCreating; }
    void SetRulerCreating(bool Value) { FRulerCreating = Value; }
    void CreateRuler(int X, int Y, int X2, int Y2);
    // Remembers P1 and P2 as the start of a drag.
    void BackupRulerPosition();
    // The picked ends, moved from where the drag began by (X2 - X, Y2 - Y).
    void SetRulerPosition(int X, int Y, int X2, int Y2);
    void ClearRuler();
    // Fires OnRulerChanged with P1 and P2.
    void RulerChanged();

    // --- objects: one per row of DT, owned by its row (document/ObjectManagement.cpp)

    // The current object, its id and kind; -1, null and shNone when there
    // is none. While an object is created the kind is the one being created.
    int ShapeId() const { return FShapeId; }
    TImgShape* Shape() const;
    TShapeType ShapeType() const { return FObjectType; }
    // Between CreateShape and CreateShapeOver.
    bool ShapeCreating() const { return FShapeCreating; }

    // Objects that are neither hidden, crop frame nor region selection; and
    // of those, the ones not fixed.
    int ShapeCount() const;
    int ShapeEditableCount() const;
    int ObjectSelectedCount() const { return FSelectedIds.ItemCount(); }
    // Without the crop frame or region selection.
    int ShapeSelectedCount() const;
    // The last row of DT holds a crop frame, or a region selection (by the
    // kind the row stores, whether its object could be made or not).
    bool CropExists() const;
    bool SelectionExists() const;

    // Makes the objects of the row at Index, or of every row for -1. A row
    // whose kind is damaged or has no object class keeps its cells and gets
    // no object; a row whose id is negative or already taken gets a new one.
    void RowsToShapes(int Index);
    // Writes every object back into its row.
    void ShapesToRows();

    // Starts an object of AType from its row of PropDT (the tool defaults)
    // and makes it current; nothing for a kind without an object class.
    void CreateShape(TShapeType AType);
    // One mouse move from (X1, Y1) to (X2, Y2), picture pixels: while
    // creating the new object spans the drag (both ends inside, Shift makes
    // a square); otherwise the current handle of the current object is dragged.
    void DrawShape(int X1, int Y1, int X2, int Y2);
    // End of the creating drag; bInvalid discards the new object without
    // an undo step.
    void CreateShapeOver(bool bInvalid);
    // End of a handle drag.
    void AdjustShapeOver();

    // Pencil strokes (shLines): whether finished strokes stay editable
    // objects (a change applies to every stroke there is; fixed strokes
    // cannot be selected), and whether a finished stroke is thinned and
    // drawn as a curve.
    bool PencilEditable() const { return FPencilEditable; }
    void SetPencilEditable(bool Value);
    bool PencilDebounce() const { return FPencilDebounce; }
    void SetPencilDebounce(bool Value) { FPencilDebounce = Value; }

    // --- free shapes (document/FreeShapeEditing.cpp); the operations act
    // on the current object and do nothing unless it is a free shape.

    // The current object as a free shape, or null.
    TImgFreeShape* CurrentFreeShape() const;
    // Alt over an open end of an unfixed open free shape at (MovedX,
    // MovedY): sets or clears that shape's append mark. True when a mark
    // changed; bAppending tells whether one is set now.
    bool FreeShapeCheckAppendState(bool& bAppending);
    void FreeShapeClearAppendState();
    bool FreeShapeSetCommonTangent(bool Value);
    bool FreeShapeHideTangent();
    // Switches the current free shape's control mode (1, 2 or 4); leaving
    // the transform mode bakes the rotation into the points. False when
    // the mode is the current one.
    bool FreeShapeSetControlMode(int Mode);
    void FreeShapeCloseShape();
    void FreeShapeBreakNode();
    // Deletes the selected nodes; the whole object when no segment remains.
    void FreeShapeDeleteNode();

    // The object under the mouse becomes current: handles of selected
    // objects win over bodies, upper objects over lower; fixed ones are
    // passed over. (XA, YA) is the mouse in the view, (X, Y) in the picture.
    bool LocateShape(int XA, int YA, int X, int Y);
    void ClickShape(TSelectMode SelectMode, int AShapeId);
    void SelectShape(TSelectMode SelectMode, int AShapeId);
    // Reports a changed selection (OnShapeSelected, or OnShapeModified for a
    // lone region selection); with IsSetAsCurrentShape a lone selected
    // object becomes current.
    void ShapeSelectStateChanged(bool IsSetAsCurrentShape);
    bool IsSelected(int AShapeId) const;
    // The kind all selected objects share; shNone when none or mixed.
    TShapeType GetSelectedKind() const;

    // Moving the selection: MovePrepare at mouse-down, MoveShape (the
    // current object, snapped to the guides) or MoveShapes (all selected)
    // per mouse move, MoveShapesOver with the whole displacement at mouse-up.
    void MovePrepare();
    void MoveShape(int X1, int Y1, int X2, int Y2);
    void MoveShapes(int X1, int Y1, int X2, int Y2);
    void MoveShapesOver(int DX, int DY);

    // Stacking order of the selected objects; a crop frame or region
    // selection stays the last row whatever is selected.
    void BringToFront();
    void SendToBack();
    void BringForward();
    void SendBackward();

    // Deletes the objects listed in IdRow, or every selected one when null.
    void DeleteShapes(const TRow* IdRow);
    // Unselects, frees and removes the object; false for an unknown id.
    bool DeleteShapeById(int AShapeId);
    // Removes the last row when it holds a crop frame; true when it did.
    // The row decides, whether its object could be made or not.
    bool DeleteCropShape();
    // Removes the crop frame, or else the region selection; true when it
    // removed either. IsFlattenSelection asks to stamp the selection's
    // floating pixels onto the picture first.
    bool DeleteSelectionCropShape(bool IsFlattenSelection);
    // Paints every object (bAll) or every selected one, bottom-most first
    // and hidden or not, with all its effects into SrcBmp, then deletes
    // them. Crop frames and region selections are never flattened.
    void Flatten(bool bAll);
    // Row index of the object with that id, -1 when none.
    int IndexOfShapeId(int AShapeId) const;
    // Makes the object current, -1 clears the current object.
    void SetCurrentShapeId(int AShapeId);
    int GetShapeIdByName(const QString& ShapeName) const;
    TImgShape* GetShapeByName(const QString& ShapeName) const;

    // Sets the named property (outline, fill, opacity, effect modes, angle,
    // pen, style, the arrow type of lines, the letters of texts) on every
    // selected object; IsDraw recomposes after. A value an object already
    // has changes nothing (the document stays unchanged, no step follows);
    // a text box whose letters need more room grows to hold them.
    void SetProperty(const QString& AName, int V, bool IsDraw);
    // The same for the text-valued names of texts: "Text" and "FontName".
    void SetPropertyStr(const QString& AName, const QString& V, bool IsDraw);

    // Placing the selection (document/ObjectPlacement.cpp).
    // Nudges every selected object, and a crop frame or region selection
    // whether selected or not, one pixel along an arrow key (Qt::Key_Left,
    // Key_Up, Key_Right, Key_Down); other keys do nothing.
    void MoveShapeByArrowKey(int Key);
    // Shifts every object and guide, after the canvas grew or shrank on
    // the left or top.
    void ResetShapeLocation(int DX, int DY);
    // The current object keeps its top-left corner and takes the size.
    void ShapeSetSize(int W, int H);
    // Aligns the selected objects on the picture (one selected) or on the
    // union of their rectangles: 0 left, 1 horizontal centre, 2 right,
    // 3 top, 4 vertical centre, 5 bottom.
    void AlignShape(int Mode);

    // The object clipboard, shared by every document of the process
    // (document/ObjectClipboard.cpp).
    // Copies the rows of the selected objects.
    // Copying objects drops the copied image: the next paste takes the objects.
    void CopyShape();
    void CutShape();
    // The composed picture becomes the copied image; the copied objects go.
    void CopyImage();
    // The picture last copied (CopyImage, a selection's pixels), shared by
    // every document; null when objects were copied since, or before any.
    static const TBitmap32* CopiedImage();
    // Adds copies of the copied objects, their group's top-left corner
    // moved to (X, Y) and their layout kept.
    // A picture is pasted instead, as a sticker, when ABmp is given, when
    // IsFromClipboard (the system clipboard's picture), or when no objects
    // were copied (the copied image); IsCenterXY centres it on (X, Y).
    void Paste(int X, int Y, const TBitmap32* ABmp = nullptr, bool IsFromClipboard = false, bool IsCenterXY = false);
    // Objects were copied, or a picture was, or the clipboard holds one.
    bool PasteEnabled() const;
    // Adds an object from a complete property row text, moved by
    // (OffsetX, OffsetY) and pulled back so that it stays reachable on the
    // picture; false for a row whose kind has no object.
    // A sticker's row takes a copy of Image as its picture.
    bool CreateShapeAuto(const QString& S, int OffsetX, int OffsetY, const TBitmap32* Image = nullptr);

    // Stickers (document/StickerImages.cpp). The operations on the current
    // object do nothing unless it is a sticker.
    // The picture of every sticker row, in row order (empty for a row
    // without object): what documents and undo steps keep beside DT.
    std::vector<TBitmap32> StickerImages() const;
    // Mirrors the current sticker's picture: Mode 0 left-right, else top-bottom.
    void FlipShape(int Mode);
    // The current sticker takes a copy of B32 and its size, keeping its
    // top-left corner.
    void SmallReplaceBy(const TBitmap32& B32);
    // Stickers dropped on loading because their picture block was damaged.
    int RefusedStickerCount() const { return FRefusedStickerCount; }

    // The crop frame (document/CropFrame.cpp). The ratio index of the
    // editor's crop menu (see objects/CropRatio.h); a change sets the ratio
    // a crop frame is dragged and resized with.
    int CropRateIndex() const override { return FCropRateIndex; }
    void SetCropRateIndex(int Value);
    float CropFixedRate() const override { return FCropFixedRate; }
    // The part of the picture a crop keeps: the crop frame's rectangle, or
    // else the bounds of the region selection, within the picture.
    QRect CropRect() const;
    // Crops the working picture to CropRect and moves the objects with it;
    // OnProcessingDone(pmCrop) tells whether a large picture became much
    // smaller. Removing the crop frame and the undo step are the caller's.
    void Crop();

    // --- geometry of the picture (document/PictureGeometry.cpp,
    // document/Watermark.cpp). Each marks the pixels changed and calls
    // SetChanged(true); the undo step is the caller's. Objects and guides
    // move with the picture so that they stay over what they marked: lines
    // and arrows turn and mirror with it, other objects move their centre
    // and keep their own shape and orientation (a text stays upright).

    // Quarter turns: 0 counter-clockwise, 1 clockwise, any other value half
    // a turn. Fires OnProcessingDone(pmTransform).
    void Rotate(int Mode);
    // Mirrors the picture: 0 left to right, any other value top to bottom.
    void Flip(int Mode);
    // Resamples the picture to W x H (objects stay). False, and nothing
    // changes, when the size is the same or refused (empty, or beyond the
    // picture limit: callers check with ka::CheckPictureSize to tell why).
    bool ResizeImage(int W, int H);
    // A W x H canvas of the canvas colour with the picture centred on it,
    // the offset truncated towards zero. False as ResizeImage.
    bool ResizeCanvas(int W, int H);
    // Grows (or with negative values cuts) each side; at least one pixel
    // remains each way. False when all are 0 or the size is refused.
    bool ExtendCanvas(int iLeft, int iRight, int iTop, int iBottom);
    // The watermark the view shows over the picture (not an object): the
    // picture file, placed once (LocationType 0: Location 0 top-left,
    // 1 top-right, 2 bottom-left, 3 bottom-right, 4 centre, margins ED1 and
    // ED2 in per cent) or tiled (1: gaps SD1 and SD2 in pixels), turned by
    // WMAngle degrees, at WMOpacity 0..255, with the table colour WMTC made
    // transparent when WMUseTC. A file that gives no picture, or one larger
    // than MaxWatermarkPixels, switches the watermark off. The next
    // InitBitmap lays it; no undo step.
    void AddWatermark(const QString& FileName, int LocationType, int Location, int ED1, int ED2, int SD1, int SD2,
                      int WMAngle, int WMOpacity, bool WMUseTC, int WMTC);
    void RemoveWatermark();
    // The watermark laid by the last InitBitmap becomes part of the picture's
    // pixels, so it is saved, parked and undone with this picture only; the
    // watermark itself is removed. Marks a snapshot due. False without one.
    bool ApplyWatermark();
    bool WMEnabled() const { return FWMEnabled; }
    const TBitmap32& WMBmp() const { return FWMBmp; }
    static constexpr qint64 MaxWatermarkPixels = 2'000'000;

    // Copying the properties of one object onto others
    // (document/ObjectProperties.cpp).
    void CopyProperty();
    // The copied properties suit the selection: same kind.
    bool PastePropEnabled() const;
    // 0 all, 1 outline colour, 2 outline width, 3 pen style, 4 fill,
    // 5 opacity, 6 shadow, 7 reflection, 8 gradient.
    void PasteProperty(int Mode);

    // The cursor for the mouse at (XA, YA) in the view, (X, Y) in the
    // picture. Over a guide or a canvas handle it also picks that guide or
    // handle for a drag, over the ruler the ruler's part.
    TDocumentCursor GetShapeCursor(int XA, int YA, int X, int Y);

    // --- the region selection (document/SelectionEditing.cpp). It is the
    // last row of DT; these act on it and do nothing without one.

    TImgSelection* RegionSelection() const;
    bool SelectionBitmapExists() const;
    // Width x height of the current object's rectangle.
    int SelectionSize() const;
    // Shift held at the mouse press: a new shape is added to the selection,
    // else taken away from it.
    bool SelectionExpanding() const { return FSelectionExpanding; }
    void SetSelectionExpanding(bool Value) { FSelectionExpanding = Value; }
    // End of drawing out a selection (instead of CreateShapeOver): the new
    // shape is added to or taken from an existing selection, or becomes
    // the selection; a shape without pixels is dropped.
    void CreateSelectionOver();
    // Select all or invert (bAll false); without a selection both select
    // all; inverting a selection of the whole picture removes it.
    void SelectImage(bool bAll);
    // Fills the selection's hole and content bitmaps from SrcBmp; the part
    // of the picture they cover.
    QRect MakeBitmapOfSelection();
    // Copies the selected pixels (the floating ones when lifted) to the
    // system clipboard and keeps them as the copied image; bMerged
    // takes the objects over them too. The area a cut has to punch out,
    // empty when floating pixels were copied or nothing was.
    QRect CopySelection(bool bMerged);
    void CutSelection();
    // Punches the hole without copying.
    void DeleteSelection();
    // The hole bitmap into SrcBmp at ARect's top-left.
    void TempBmpZ_To_SrcBmp(const QRect& ARect);
    // Stamps the floating pixels onto SrcBmp.
    void FlattenSelection();
    // Stamps them and, with bFree, drops them; false without floating pixels.
    bool FlattenSelectionBitmap(bool bFree);
    // Lifts the selected pixels at the start of a drag with the
    // move-selection tool; Alt leaves the picture as it is (with floating
    // pixels: stamps a copy). Then moves as MoveShape does.
    void MoveSelection(int X1, int Y1, int X2, int Y2);
    // The magic wand: the pixels of SrcBmp matching the one at (X, Y)
    // within Tolerance (connected to it, with Continuous) become the points
    // of the selection being created.
    void CalcSelectionWandPoints(int X, int Y, int Tolerance, bool Continuous);
    // The lifting step of MoveSelection, also taken by arrow-key nudges.
    void LiftSelectionForMove();
    // The crop frame's rectangle, or else the selection's, meets the picture.
    bool CropEnabled() const;
    // The ants timer's tick: the next phase. The view rectangle to repaint,
    // empty when nothing is to be repainted (busy, no outline drawn yet).
    QRect SelectionAntTick();
    // The outline follows a new Scale (after zoom, undo or loading).
    void SelectionScaleChanged();


    // --- overlay

    // Paints the overlay onto the view, after the view drew the scaled
    // picture (outlines invert what is there). ViewPainter paints in view
    // pixels of a view of ViewSize.
    void PaintOverlay(QPainter& ViewPainter, QSize ViewSize) const;

    // --- events

    TNotifyEvent OnChanged;
    TNotifyEvent OnShapeSelected;
    TNotifyEvent OnShapeModified;
    TNotifyEvent OnShapeStateChanged;
    TNotifyEvent OnOriBmpChanged;
    std::function<void(TImageDraw* Sender, const QString& StateName)> OnGodoStart;
    std::function<void(TImageDraw* Sender, TProcessingMode ProcessingMode, bool BoolData)> OnProcessingDone;
    TNotifyEvent OnTimeStringChanged;
    std::function<void(TImageDraw* Sender, int X1, int Y1, int X2, int Y2)> OnRulerChanged;
    // Bitmap or the overlay changed: the view repaints.
    TNotifyEvent OnViewChanged;

private:
    // Ends the drawing of a free shape; when an older free shape waits to
    // be continued, the new one joins it and is deleted. The shape that
    // remains.
    TImgShape* FinishFreeShape(TImgFreeShape& Drawn);

    // Painting helpers (document/ImageDrawPaint.cpp): the region a
    // selection limits painting to, the view's share of SrcBmp's pixels
    // given up before SrcBmp is written (so that a stamp does not copy the
    // whole picture), and the end of a change of SrcBmp's pixels in Rect.
    std::optional<TPixelRegion> PaintingRegion() const;
    void ReleaseViewShare();
    void SrcBmpPainted(const QRect& Rect);

    // The end of SetProperty and SetPropertyStr.
    void AfterPropertiesSet(bool AnyChanged, bool IsDraw);
    // The sources of construction; each leaves SrcBmp, the original image
    // and the tables filled, and tells whether the document counts as new.
    enum class TLoadedFrom { DocumentStream, DocumentFile, PictureFile, NewPicture };
    TLoadedFrom LoadSource(TDocumentSource& Source);
    void LoadDocument(const QByteArray& Bytes, ka::TDocumentLayout Layout);
    // Gives the sticker rows their pictures, read with the rows (in row
    // order); a sticker whose picture was refused is removed.
    void TakeStickerImages(const std::vector<TBitmap32>& Images);
    // Adds a sticker showing a copy of Image at its own size with its
    // top-left corner at (X, Y), or centred there; false (nothing added)
    // for an empty picture or one above the picture limit.
    bool PasteSticker(int X, int Y, const TBitmap32& Image, bool IsCenterXY);
    // A new or loaded crop frame gets the darkened picture it shows around itself.
    void PrepareCropFrame(TImgShape& Frame) const;
    // The crop frame around which Draw shows the picture darkened: the
    // current object, of style 0, with a darkened copy that fits; else null.
    const TImgCrop* DarkeningCropFrame() const;
    // Construction of the objects of rows read from a document: drops a
    // live region selection unless FromStream, resets the cells objects
    // recompute, migrates rows of older versions (the version cell of
    // FileDT follows), makes the objects.
    void PrepareReadRows(bool FromStream);
    // Point lists of callouts stored relative to their boxes, as older
    // documents have them, turned into picture coordinates.
    void UpgradeCalloutPoints();
    // The picture as the picture file gets it (DocumentFileSave.cpp).
    TBitmap32 FlattenForSaving();
    // Picture merged onto an opaque Canvas.
    static TBitmap32 MergedOnto(TBitmap32 Picture, TColor32 Canvas);
    // The picture file and the document file beside it, written with Option.
    void SavePictureWithDocument(int Option);
    void LoadPictureFile(TBitmap32 Picture, bool CanvasTransparent);
    void LoadPastedPicture(TBitmap32 Picture);
    void LoadNewPicture(const TDocumentSource& Source);
    // The tables of a document that was not read from a document.
    void InitTables(int CanvasColor, bool CanvasTransparent);

    // An object of a composition and where it paints.
    struct TDrawnShape {
        TImgShape* Shape;
        QRect Rect;
        bool WithEffects;
        bool Changed; // reshaped or restyled since the last composition
    };
    // The objects to draw, bottom-most first, for the view (ForView) or for
    // flattening, with their presets applied and their caches up to date.
    std::vector<TDrawnShape> PrepareShapes(bool ForView);
    // The part of Bitmap that differs between the composition of
    // FDrawnShapes and that of Shapes over the same picture.
    QRect ChangedRect(const std::vector<TDrawnShape>& Shapes) const;
    void ViewChanged();

    void ReadGuidesAndRuler();
    void StoreGuides();
    // Keeps the ruler in its cell, marks the document changed and fires
    // OnRulerChanged.
    void RulerEdited();

    // Object management helpers.
    TImgShape* ShapeAt(int Index) const;
    // The next free object id: property cell 1 of DT, raised above every
    // id in use or stored in a row. Taking it moves the cell on.
    int NextShapeId() const;
    // The sticker an effect acts on: the one selected object when it is a
    // sticker, else null.
    TImgSmall* EffectSticker() const;
    // Undo helpers (document/Undo.cpp).
    void DropRedoTail();
    void DropOldestUndoStep();
    // The current step is the one the files hold, and no other.
    void MarkSavedStep();
    // Every step of the history gives back the original as it is now.
    void KeepOriginalThroughHistory();
    // The region selection's lifted pixels for a new step: the current
    // step's copy while they did not change; null without any.
    std::shared_ptr<const TBitmap32> FloatingPixelsCopy();
    TRow* FindNamedSelection(const QString& Name) const;
    // The copied image := Image; the copied objects go.
    static void KeepCopiedImage(std::unique_ptr<TBitmap32> Image);
    void RestoreUndoCopies();
    int TakeNextShapeId();
    // Rows before this index may be restacked: all but a trailing crop
    // frame or region selection.
    int StackableRowCount() const;
    // The selected rows among the first Count, bottom-most first.
    std::vector<TRow*> SelectedStackableRows(int Count) const;
    bool LastRowIsOfType(TShapeType Type) const;
    // Unselects and frees the row's object, if any, and removes the row.
    void RemoveShapeRow(int Index);
    // Removes the trailing crop frame or region selection row.
    void DeleteFrameRow();
    // The move of the current object, snapped to the guides: the new X2, Y2.
    QPoint SnapToGuides(const TImgShape& Moved, int X1, int Y1, int X2, int Y2) const;
    std::optional<TDocumentCursor> RulerCursor(int XA, int YA);
    std::optional<TDocumentCursor> GuideCursor(int XA, int YA);
    std::optional<TDocumentCursor> CanvasHandleCursor(int XA, int YA);

    QString FFileName;
    TImageFormat FFileType = TImageFormat::ifUnknown;
    QString FProfile;
    int FLanguageIndex = 0;
    int FSrcBmpBitsPixelPer = -1;
    bool FChanged = false;
    bool FModified = false;
    bool FSrcBmpChanged = false;
    bool FOriBmpThumbChanged = true;
    bool FNotSaveDataFile = false;
    bool FAntialiasing = true;
    QString FTimeString;

    TBitmap32 FOriBmp;
    QByteArray FOriBmpFileMS;
    TBitmap32 FOriBmpThumb;
    // Redaction: the crop question is asked once per document.
    bool FCutAwayQuestionAsked = false;
    QSize FOriBmpThumbBox;
    TBitmap32 FSrcBmp;
    std::unique_ptr<TBitmap32> FSrcBmp_T;
    std::unique_ptr<TBitmap32> FSrcBmp_T2;
    TBitmap32 FBitmap;
    // The watermark layer: empty, so taking no memory and drawing nothing,
    // until a watermark is laid into it.
    TBitmap32 FWMBmp;
    // What Bitmap shows; FComposeAll when that is not known.
    std::vector<TDrawnShape> FDrawnShapes;
    bool FComposeAll = true;
    // The crop frame rectangle Bitmap shows undarkened; none when Bitmap
    // shows no darkening.
    std::optional<QRect> FShownCropRect;
    // Pixels of SrcBmp painted since the last Draw, recomposed with it.
    QRect FSrcBmpDirty;
    bool FViewShareReleased = false;
    QRect FLastDrawRect;
    TBitmap32 FEffectMaskBmp;
    TBitmap32 FFrameMaskBmp;
    bool FCanvasTransparent = false;
    TColor32 FCanvasColor = 0xFFFFFFFF;

    TDataTable FDT;
    TDataTable FFileDT;
    TDataTable FSelectionDT;
    TRow FSelectedIds;
    TDataTable* FPropDT = nullptr;
    TDataTable* FShadowDT = nullptr;
    TDataTable* FReflectDT = nullptr;
    TDataTable* FObjGradientDT = nullptr;
    TDataTable* FUndoDT = nullptr;
    int FUndoIndex = -1;
    bool FSaveUndoDone = false;
    bool FUndoRedoing = false;
    int FToolType = 0;

    TBitmap32 FCtrBmpY;
    TBitmap32 FCtrBmpG;
    TBitmap32 FCtrBmpB;
    TBitmap32 FCtrBmpW;
    TBitmap32 FCtrBmpY2;
    TBitmap32 FCtrBmpG2;
    TBitmap32 FCtrBmpW2;
    TBitmap32 FCtrBmpY3;
    TBitmap32 FCtrBmpAH;
    TBitmap32 FCtrBmpAV;
    TBitmap32 FBrushBitmap;

    float FScale = 1;
    int FOffsetHorz = 0;
    int FOffsetVert = 0;
    TControlMode FControlMode = TControlMode::cmObject;
    int FMovedX = 0;
    bool FPointerInView = true;
    int FMovedY = 0;
    bool FLeftMouseDown = false;
    bool FPressAlt = false;
    bool FPressSht = false;
    bool FPressCtl = false;
    bool FBusing = false;
    int FCanvasCtrIndex = 0;
    int FCanvasCtrDx = 0;
    int FCanvasCtrDy = 0;
    int FCanvasDx = 0;
    int FCanvasDy = 0;
    TProcessBitmapMode FProcessMode = TProcessBitmapMode::pbmPencil;
    int FProcessWidth = 1;
    int FProcessStampStartX = NoPosition;
    int FProcessStampStartY = NoPosition;
    static inline std::optional<QPoint> FCloneSource;
    static inline std::shared_ptr<const TBitmap32> FClonePixels;
    int FProcessBrushFlow = 100;
    int FProcessX = NoPosition;
    int FProcessY = NoPosition;
    int FProcessDownX = 0;
    int FProcessDownY = 0;
    int FProcessDirection = 0; // Shift lock: 0 free, 1 horizontal, 2 vertical
    const TDataTable* FBrushDT = nullptr;
    std::unique_ptr<TPaintStroke> FStroke;
    int FFillTolerance = 32;
    TEffectMode FEffectMode = TEffectMode::emNone;
    // The effect cycle (document/ImageDrawEffects.cpp); the backup is FSrcBmp_T.
    bool FEffectSmall = false;
    // Where the last free rotation, skew or perspective took the picture's
    // points: the objects follow it when the effect is applied.
    std::optional<QTransform> FEffectGeometryMap;
    bool FEffectSelectionBitmap = false;
    bool FEffectSelection = false;
    bool FEffectUndoOnCancel = false;
    // The marks of the document when the effect began, which cancel gives back.
    bool FEffectChangedBefore = false;
    bool FEffectModifiedBefore = false;
    bool FEffectSrcBmpChangedBefore = false;
    bool FEffectBitmapChangedBefore = false;
    // Effect brushes (document/EffectDrawing.cpp).
    std::unique_ptr<TEffectBrushState> FEffectBrush;
    bool FEffectDrawErase = false;
    int FEffectDrawRadius = 20;
    int FEffectDrawStyle = 0;
    bool EffectDrawHighlight(int X, int Y);
    bool EffectDrawDab(int X, int Y);
    // A snapshot of the picture bokeh or colouring processed, counted.
    void EffectDrawSnapshot();
    QRect FEffectDrawRect;
    TColor32 FEffectDrawColor = 0xFFFF0000;
    int FGradientStartX = NoPosition;
    int FGradientStartY = NoPosition;

    std::vector<int> FHorzGuides;
    std::vector<int> FVertGuides;
    int FHorzGuidesIndex = -1;
    int FVertGuidesIndex = -1;
    bool FLockGuides = false;

    bool FRulerEnabled = false;
    QPoint FRulerP1;
    QPoint FRulerP2;
    QPoint FRulerBackupP1;
    QPoint FRulerBackupP2;
    int FRulerPickMode = -1;
    bool FRulerCreating = false;

    // The current object's row as copied by CopyProperty; its tag holds the kind.
    TRow FCopyProp;

    int FShapeId = -1;
    TShapeType FObjectType = TShapeType::shNone;
    bool FShapeCreating = false;
    bool FPencilEditable = true;
    bool FPencilDebounce = true;
    // The selection as last reported, so that only changes are reported;
    // none when objects were made anew and must be reported whatever their ids.
    std::optional<std::vector<int>> FReportedSelectedIds;
    bool FSelectionExpanding = false;
    // The sticker pictures read with the rows, until the rows have objects.
    std::vector<TBitmap32> FLoadedStickerImages;
    int FRefusedStickerCount = 0;
    // No ratio chosen yet: the first choice of any index takes effect.
    int FCropRateIndex = -2;
    float FCropFixedRate = -1;

    // Geometry and watermark (document/PictureGeometry.cpp, document/Watermark.cpp).
    // The fill of new canvas: transparent white or the canvas colour of DT.
    TColor32 NewCanvasFill() const;
    // Carries the objects where Map (area coordinates) takes the picture:
    // lines and arrows by both ends; under a change of size every object's
    // box, under a quarter turn the boxes of rectangles, ellipses and
    // highlight boxes; other objects by their centres, so that their
    // contents keep their own shape and stay upright.
    void CarryShapes(const QTransform& Map);
    // The picture becomes Picture; objects and guides move by Offset.
    void ReplaceSrcBmp(TBitmap32 Picture, QPoint Offset);
    // Lays the watermark into FWMBmp, sized like Bitmap (InitBitmap).
    void LayWatermark();
    std::unique_ptr<TImgSmall> FWMShape;
    bool FWMEnabled = false;
    int FWMLocationType = 0;
    int FWMLocation = 0;
    int FWMLocationED1 = 0;
    int FWMLocationED2 = 0;
    int FWMLocationSD1 = 0;
    int FWMLocationSD2 = 0;
};

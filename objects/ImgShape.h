#pragma once
// TImgShape: the base of every object that floats over a picture. It holds
// what all kinds share: identity, the unrotated bounds SRect and the angle,
// the nine editing handles with their hit testing, resizing, moving and
// rotating, the appearance (outline, fill, opacity, dash, shadow,
// reflection, gradient) and the cached effect bitmaps. Each kind supplies
// its outline and paints itself (Draw).
//
// Coordinates are picture pixels unless "view" is said. Angles are degrees,
// counter-clockwise on screen: a point rotated by Angle about a centre keeps
// its distance and its direction becomes (direction - Angle).
//
// The object's persistent form is its property row in the document's
// object table (ReadRow/WriteRow; columns 0..99).

#include "objects/ShapeHost.h"
#include "objects/ShapeType.h"

#include "common/KaGeometry.h"
#include "raster/KaObjectEffects.h"
#include "raster/KaPainterShape.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <array>
#include <optional>
#include <tuple>

class QPainter;
class TDataTable;
class TRow;

class TImgShape {
public:
    // Drag anchor meaning "no drag in progress".
    static constexpr int NoAnchor = -100000;
    static constexpr int HandleCount = 9;
    // Rows of kinds without shadow, reflection and gradient have this many
    // cells; the others have RowCellCount.
    static constexpr int ShortRowCellCount = 70;
    static constexpr int RowCellCount = 100;
    // The property row's cell holding the object's style number (the
    // selection kind in the selection tool's default row).
    static constexpr int StyleIdCell = 24;
    // The edge glow's width where a row gives none.
    static constexpr int DefaultEdgingWidth = 15;
    // Coordinates read from a row stay within +-MaxCoordinate, so that sides,
    // their differences and sums stay within int.
    static constexpr int MaxCoordinate = 1 << 28;

    // AOwner null makes a style preview that paints into ABitmap.
    TImgShape(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap);
    virtual ~TImgShape();
    TImgShape(const TImgShape&) = delete;
    TImgShape& operator=(const TImgShape&) = delete;

    // --- the operations every kind may override, in this order

    // Paints the object onto ToBitmap, or onto Bitmap() when null.
    virtual void Draw(TBitmap32* ToBitmap) = 0;
    // Paints the handles of a selected object on the view overlay.
    virtual void DrawControlPoint(QPainter& Overlay);
    // View coordinates: the handle under the point becomes CurrentCtrIndex.
    virtual bool PtInControl(int X, int Y);
    virtual bool PtInShape(int X, int Y);
    // Mouse-down on the object: prepares a move or a handle drag, then Select.
    virtual void Click();
    // A box-handle drag from (X1, Y1) to (X2, Y2).
    virtual void AdjustShape(int X1, int Y1, int X2, int Y2);
    virtual void MoveShape(int X1, int Y1, int X2, int Y2);
    virtual void MoveShapeOver(int DX, int DY);
    virtual void OffsetShape(int DX, int DY);
    virtual void InitPoints(bool IsDrawStyle);
    virtual void CalcPoints(bool IsForceCalc);
    virtual void CalcControlPoints();
    virtual void CalcRect();
    virtual void CalcCenterPoint();
    virtual void CalcPointsRatio();
    virtual void Select();
    virtual void UnSelect();

    // --- other operations

    // A style preview: Bitmap() cleared to BGColor (a table colour), framed
    // red or navy by SelectMode, then the object.
    void StartDraw(int BGColor);
    void PrepareMove();
    // The rotation handle follows (X, Y): straight above the centre is 0.
    void RotateTo(int X, int Y);
    // SRect, clipped to Bitmap() first when Clip, in view coordinates.
    TRect GetViewRect(bool Clip) const;
    TPoint ImageToView(TPoint P) const;

    // One object of a composition, in two steps, so that the composition
    // knows DrawnRect before it paints anything. PrepareComposed brings the
    // effect caches up to date and clears the changed marks; while the
    // object is created or reshaped it leaves both alone (unless
    // WithEffectsAlways) and tells that the effects are not drawn.
    // PaintComposed lays the effects (when WithEffects) and paints the object.
    bool PrepareComposed(bool WithEffectsAlways);
    void PaintComposed(TBitmap32& Target, bool WithEffects);
    // Both steps.
    void DrawComposed(TBitmap32& Target, bool WithEffectsAlways);
    // Every pixel the object paints, with its effects laid from the caches
    // as they are (WithEffects) or without; empty for an empty object.
    QRect DrawnRect(bool WithEffects) const;

    // Takes the settings of the presets that the modes name: mode n > 0 is
    // row n - 1 of its table (shadow: columns 0..5; reflection: 1, 3, 5, 6;
    // gradient: 0, 1, 2, 5..9). A mode past its table's last row, as a
    // damaged file may hold, turns that effect off; without a table the
    // object keeps its own settings. Any change sets Changed2.
    void ApplyEffectPresets(const TDataTable* ShadowDT, const TDataTable* ReflectDT,
                            const TDataTable* ObjGradientDT);

    // --- the property row

    // Reads columns 2..99 (70..99 only from rows longer than 70 cells). A
    // missing or unreadable cell keeps the field's value; values are kept
    // within safe ranges. The kind's own columns follow (ReadKindColumns).
    void ReadRow(const TRow& Row);
    // Writes the fields into Row, grown to 70 or 100 cells as needed.
    void WriteRow(TRow& Row) const;

    // --- properties

    TShapeHost* Parent() const { return FParent; }
    int Id() const { return FId; }
    TShapeType ShapeType() const { return FShapeType; }
    void SetShapeType(TShapeType Value) { FShapeType = Value; }
    TBitmap32& Bitmap() const { return *FBitmap; }

    int ControlMode() const { return FControlMode; }
    // A change outside creation and loading tells the document.
    void SetControlMode(int Value);
    int MinSize() const { return FMinSize; }
    void SetMinSize(int Value) { FMinSize = Value; }

    const TRect& SRect() const { return FRect; }
    void SetSRect(const TRect& Value) { FRect = Value; }
    // SRect, or when rotated the bounds of its rotated corners.
    TRect RotateRect() const;
    int Width() const { return FRect.Right - FRect.Left; }
    int Height() const { return FRect.Bottom - FRect.Top; }
    TFloatPoint CenterPoint() const { return FCenterPoint; }
    void SetCenterPoint(TFloatPoint Value) { FCenterPoint = Value; }
    float Angle() const { return FAngle; }
    void SetAngle(float Value) { FAngle = Value; }
    const TRect& StartRect() const { return FStartRect; }
    int StartX() const { return FStartX; }
    int StartY() const { return FStartY; }
    float StartRate() const { return FStartRate; }
    void SetStartRate(float Value) { FStartRate = Value; }

    const std::array<TPoint, HandleCount>& PointsA() const { return FPointsA; }
    const std::array<TPoint, HandleCount>& CtrPoints() const { return FCtrPoints; }
    // Hit rectangles in view coordinates, right and bottom exclusive; an
    // all-zero rectangle means no handle at that index.
    const std::array<TRect, HandleCount>& CtrRect() const { return FCtrRect; }
    int CurrentCtrIndex() const { return FCurrentCtrIndex; }
    void SetCurrentCtrIndex(int Value) { FCurrentCtrIndex = Value; }
    TShapeCursor CurrentCursor() const { return FCurrentCursor; }

    bool Selected() const { return FSelected; }
    bool Fixed() const { return FFixed; }
    void SetFixed(bool Value) { FFixed = Value; }
    bool Hided() const { return FHided; }
    void SetHided(bool Value) { FHided = Value; }

    bool Changed2() const { return FChanged2; }
    void SetChanged2(bool Value) { FChanged2 = Value; }
    bool Rotated2() const { return FRotated2; }
    void SetRotated2(bool Value) { FRotated2 = Value; }
    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool Value) { FDataChanged = Value; }
    bool Creating() const { return FCreating; }
    void SetCreating(bool Value) { FCreating = Value; }
    bool Adjusting() const { return FAdjusting; }
    void SetAdjusting(bool Value) { FAdjusting = Value; }
    bool Loading() const { return FLoading; }
    void SetLoading(bool Value) { FLoading = Value; }
    int DrawMode2() const { return FDrawMode2; }

    // Colours are table colours (0x00BBGGRR).
    int Color() const { return FColor; }
    void SetColor(int Value) { FColor = Value; }
    int FillColor() const { return FFillColor; }
    void SetFillColor(int Value) { FFillColor = Value; }
    int Opacity() const { return FOpacity; }
    void SetOpacity(int Value) { FOpacity = Value; }
    int OutWidth() const { return FOutWidth; }
    void SetOutWidth(int Value) { FOutWidth = Value; }
    bool IsOutline() const { return FIsOutline; }
    void SetIsOutline(bool Value) { FIsOutline = Value; }
    bool IsFill() const { return FIsFill; }
    void SetIsFill(bool Value) { FIsFill = Value; }
    int PenStyle() const { return FPenStyle; }
    void SetPenStyle(int Value) { FPenStyle = Value; }
    int StyleId() const { return FStyleId; }
    void SetStyleId(int Value) { FStyleId = Value; }
    bool Antialias() const { return FAntialias; }
    void SetAntialias(bool Value) { FAntialias = Value; }
    int SelectMode() const { return FSelectMode; }
    void SetSelectMode(int Value) { FSelectMode = Value; }

    int ShadowMode() const { return FShadowMode; }
    void SetShadowMode(int Value) { FShadowMode = Value; }
    int ShadowAngle() const { return FShadowAngle; }
    void SetShadowAngle(int Value) { FShadowAngle = Value; }
    int ShadowDistance() const { return FShadowDistance; }
    void SetShadowDistance(int Value) { FShadowDistance = Value; }
    int ShadowZoomValue() const { return FShadowZoomValue; }
    void SetShadowZoomValue(int Value) { FShadowZoomValue = Value; }
    int ShadowBlurSize() const { return FShadowBlurSize; }
    void SetShadowBlurSize(int Value) { FShadowBlurSize = Value; }
    int ShadowColor() const { return FShadowColor; }
    void SetShadowColor(int Value) { FShadowColor = Value; }
    int ShadowOpacity() const { return FShadowOpacity; }
    void SetShadowOpacity(int Value) { FShadowOpacity = Value; }

    int ReflectMode() const { return FReflectMode; }
    void SetReflectMode(int Value) { FReflectMode = Value; }
    int ReflectDistance() const { return FReflectDistance; }
    void SetReflectDistance(int Value) { FReflectDistance = Value; }
    int ReflectBlurSize() const { return FReflectBlurSize; }
    void SetReflectBlurSize(int Value) { FReflectBlurSize = Value; }
    int ReflectOpacity() const { return FReflectOpacity; }
    void SetReflectOpacity(int Value) { FReflectOpacity = Value; }
    int ReflectHeight() const { return FReflectHeight; }
    void SetReflectHeight(int Value) { FReflectHeight = Value; }

    int GradientMode() const { return FGradientMode; }
    void SetGradientMode(int Value) { FGradientMode = Value; }
    const QString& GradientColor() const { return FGradientColor; }
    void SetGradientColor(const QString& Value) { FGradientColor = Value; }
    const QString& GradientOpacity() const { return FGradientOpacity; }
    void SetGradientOpacity(const QString& Value) { FGradientOpacity = Value; }
    const QString& GradientPosition() const { return FGradientPosition; }
    void SetGradientPosition(const QString& Value) { FGradientPosition = Value; }
    int GradientFillMode() const { return FGradientFillMode; }
    void SetGradientFillMode(int Value) { FGradientFillMode = Value; }
    int GradientLinearAngle() const { return FGradientLinearAngle; }
    void SetGradientLinearAngle(int Value) { FGradientLinearAngle = Value; }
    const QString& GradientTextureFileName() const { return FGradientTextureFileName; }
    void SetGradientTextureFileName(const QString& Value) { FGradientTextureFileName = Value; }
    bool GradientGammaCorrected() const { return FGradientGammaCorrected; }
    void SetGradientGammaCorrected(bool Value) { FGradientGammaCorrected = Value; }
    int GradientEdgingWidth() const { return FGradientEdgingWidth; }
    void SetGradientEdgingWidth(int Value) { FGradientEdgingWidth = Value; }
    int GradientHatchMode() const { return FGradientHatchMode; }
    void SetGradientHatchMode(int Value) { FGradientHatchMode = Value; }
    int GradientHatchForeColor() const { return FGradientHatchForeColor; }
    void SetGradientHatchForeColor(int Value) { FGradientHatchForeColor = Value; }
    int GradientHatchBackColor() const { return FGradientHatchBackColor; }
    void SetGradientHatchBackColor(int Value) { FGradientHatchBackColor = Value; }

    // The cached effect bitmaps with their margins and offsets.
    const TObjectEffectCache& EffectCache() const { return FEffects; }

protected:
    // The kind's own columns (40..69) of the property row.
    virtual void ReadKindColumns(const TRow& Row);
    virtual void WriteKindColumns(TRow& Row) const;
    // Longest tail of a callout whose tails reach outside SRect; else 0.
    virtual int CalloutTailLength() const;
    // The pixels the kind's own paint may reach: by default RotateRect
    // grown by the margin the effect stages give the object to paint in.
    // Kinds that paint further out widen it.
    virtual QRect PaintedRect() const;

    // The stops of a gradient of an object from its lists ("/"-separated),
    // faded by the object's opacity.
    static TGradientStops ObjectGradientStops(const QString& Positions, const QString& Opacities,
                                              const QString& Colors, int Opacity);
    // ToBitmap, or Bitmap() when null.
    TBitmap32& TargetOf(TBitmap32* ToBitmap) const;
    // The appearance for ka::PaintClosedOutline; the gradient stops are
    // rebuilt when Changed2 is set.
    const TShapeStyle& PaintStyle();
    TEffectFrame EffectFrame() const;

    std::array<TPoint, HandleCount> FPointsA{};
    std::array<TPoint, HandleCount> FCtrPoints{};
    std::array<TRect, HandleCount> FCtrRect{};
    int FStartX = 0;
    int FStartY = 0;
    int FStartX0 = 0;
    int FStartY0 = 0;
    float FStartRate = 0;
    TRect FStartRect;
    TRect FRect;
    TFloatPoint FCenterPoint;
    float FAngle = 0;
    int FCurrentCtrIndex = -1;
    TShapeCursor FCurrentCursor = TShapeCursor::crDefault;

private:
    // The handle layouts of the base: hit rectangles for the view points.
    void CalcRoundHandleRects();
    void CalcSkewHandleRects();
    void CalcSquareHandleRects();
    void DrawRoundHandles(QPainter& Overlay) const;
    void DrawSkewHandles(QPainter& Overlay) const;
    void DrawSquareHandles(QPainter& Overlay) const;
    // The dotted red frame through handles 1..4.
    void DrawHandleFrame(QPainter& Overlay) const;
    // Corners 1..4 recomputed from P.x to keep FStartRate.
    TPoint KeepStartRate(TPoint P, int Handle) const;
    // Paints the object into Target moved by Offset, as the effect stages ask.
    void PaintMoved(TBitmap32& Target, QPoint Offset, int DrawMode2);
    TPaintObject PaintObject();
    TReflectSettings ReflectSettings() const;
    // The effect stages that are on, in the order the composition runs
    // them: edge glow, shadow, reflection of the shadow, reflection; laid
    // under the object as reflection of the shadow, reflection, shadow.
    void BuildEffects();
    void DrawEffects(TBitmap32& Target) const;
    // The effect settings a preset may change, by value, to see whether it did.
    auto EffectSettings() const
    {
        return std::tuple(FShadowMode, FShadowAngle, FShadowDistance, FShadowZoomValue, FShadowBlurSize,
                          FShadowColor, FShadowOpacity, FReflectMode, FReflectDistance, FReflectBlurSize,
                          FReflectOpacity, FReflectHeight, FGradientMode, FGradientColor, FGradientOpacity,
                          FGradientPosition, FGradientFillMode, FGradientLinearAngle, FGradientTextureFileName,
                          FGradientEdgingWidth, FGradientGammaCorrected);
    }
    // The effect fields from the cells of Row at the columns given, those of
    // the property row or of a preset table. Shadow: angle, distance, zoom
    // value, blur size, colour, opacity. Reflection: distance, blur size,
    // opacity, height. Gradient: colours, opacities, positions, fill mode,
    // linear angle, texture file, edging width, gamma flag.
    void ReadShadowCells(const TRow& Row, const std::array<int, 6>& Col);
    void ReadReflectCells(const TRow& Row, const std::array<int, 4>& Col);
    void ReadGradientCells(const TRow& Row, const std::array<int, 8>& Col);

    int FControlMode = 0;
    int FMinSize = 1;
    TShapeHost* FParent = nullptr;
    int FId = 0;
    bool FChanged2 = true;
    bool FRotated2 = false;
    bool FDataChanged = true;
    bool FCreating = true;
    bool FAdjusting = false;
    bool FLoading = false;
    int FDrawMode2 = 0;
    TBitmap32* FBitmap = nullptr;
    TShapeType FShapeType = TShapeType::shNone;
    bool FSelected = false;
    bool FFixed = false;
    bool FHided = false;
    int FColor = 0;
    int FFillColor = 0;
    int FOpacity = 0;
    // Effects start off: an object made without a row shows none.
    int FShadowMode = -1;
    int FReflectMode = -1;
    int FGradientMode = -1;
    int FOutWidth = 0;
    bool FIsOutline = false;
    bool FIsFill = false;
    int FPenStyle = 0;
    int FStyleId = 0;
    bool FAntialias = true;
    int FShadowAngle = 0;
    int FShadowDistance = 0;
    int FShadowZoomValue = 0;
    int FShadowBlurSize = 0;
    int FShadowColor = 0;
    int FShadowOpacity = 0;
    int FReflectDistance = 0;
    int FReflectBlurSize = 0;
    int FReflectOpacity = 0;
    int FReflectHeight = 0;
    QString FGradientColor;
    QString FGradientOpacity;
    QString FGradientPosition;
    int FGradientFillMode = 0;
    int FGradientLinearAngle = 0;
    QString FGradientTextureFileName;
    bool FGradientGammaCorrected = false;
    int FGradientEdgingWidth = 0;
    int FGradientHatchMode = 0;
    int FGradientHatchForeColor = 0;
    int FGradientHatchBackColor = 0;
    int FSelectMode = 0;
    TObjectEffectCache FEffects;
    TShapeStyle FPaintStyle;
    // What FPaintStyle's gradient stops were built from; none before the first build.
    std::optional<std::tuple<QString, QString, QString, int>> FGradientStopsSource;
};

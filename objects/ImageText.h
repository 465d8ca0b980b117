#pragma once
// TImgText serves two kinds. shText is a text box: the text laid out in
// SRect, with one of six frames behind it when outlined or filled.
// shCallout is a text inside a balloon of one of twelve styles (note, speech
// balloon, clouds, burst, block and curved arrows, thought bubble, oval
// balloon, starburst) whose tails, cuts and proportions are style points
// kept as fractions of SRect, so the shape follows every resize.
//
// Property row columns 40..67 hold the letters' look and the text; column
// 53 the point list (empty for text boxes and the two clouds, which are
// rebuilt from their tables).

#include "objects/ImgStyledBox.h"
#include "raster/KaGradients.h"
#include "raster/KaTextLayout.h"

#include <QtGui/QPainterPath>

class TKaPainter;

#include <memory>
#include <optional>

// How the letters look. Colours are table colours (0x00BBGGRR).
struct TTextAttributes {
    QString FontName;
    int FontSize = 18; // em height in picture pixels
    int FontColor = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStroke = false;      // letters filled and outlined
    bool FontStrokeEmpty = false; // letters outlined only; never with FontStroke
    int FontStrokeWidth = 1;      // 0 is painted and stored as 1
    int FontStrokeColor = 0;
    int Alignment = 0; // each line: 0 start, 1 centre, 2 end
    int Layout = 0;    // the block of lines: 0 top, 1 middle, 2 bottom
    bool DirectionVertical = false;
    QString Text;
    // -1: letters not gradient-filled; 0 custom; n > 0 preset n. The
    // fields below are always the settings in force.
    int TextGradientMode = -1;
    QString TextGradientColor;
    QString TextGradientOpacity;
    QString TextGradientPosition;
    int TextGradientFillMode = 0; // 0 linear, 2 elliptic, 5 texture; others leave letters unfilled
    int TextGradientLinearAngle = 0;
    int TextGradientEdgingWidth = 0; // kept with the object, not painted
    QString TextGradientTextureFileName;
    bool TextGradientGammaCorrected = false;
};

class TImgText : public TImgStyledBox {
public:
    static constexpr int BoxStyleTotal = 6;
    static constexpr int CalloutStyleTotal = 12;
    // Callout styles with names the code refers to.
    enum TCalloutStyle {
        csNote = 0,
        csBalloon = 1,
        csCloud = 2,
        csBurst = 3,
        csCloudPointer = 4,
        csBlockArrow = 5,
        csCurvedArrowRight = 6,
        csCurvedArrowLeft = 7,
        csThought = 8,
        csOval = 9,
        csDoubleArrow = 10,
        csStarburst = 11,
    };
    // Font sizes read from a row stay within this many pixels.
    static constexpr int MaxFontSize = 5000;

    TImgText(TShapeHost* AOwner, int ShapeId, TBitmap32* ABitmap = nullptr);
    ~TImgText() override;

    void Draw(TBitmap32* ToBitmap) override;
    bool PtInShape(int X, int Y) override;
    void InitPoints(bool IsDrawStyle) override;
    void CalcPoints(bool IsForceCalc) override;
    // The starburst's points: every other one on the inner radius.
    void CalcAutoPoints(bool IsForceCalc);

    QString GetPoints() const override;
    void SetPoints(const QString& S) override;
    // A point list stored relative to SRect (older documents) moved into
    // picture coordinates.
    void UpgradePoints();
    // How far a tail or the bubbles reach beyond SRect.
    int GetMaxLengthOfOutPoint() const;

    bool IsCallout() const { return ShapeType() == TShapeType::shCallout; }
    const TTextAttributes& Attributes() const { return FAttributes; }
    // Changes reach the next Draw (the layout is rebuilt when its inputs differ).
    TTextAttributes& EditAttributes() { return FAttributes; }
    int PointsZone() const { return FPointsZone; }
    void SetPointsZone(int Value) { FPointsZone = Value; }

    // The frame's outline, closed, in picture coordinates (unrotated).
    QPainterPath FramePath() const;
    // Where the letters are laid out (unrotated).
    QRectF TextRect() const;
    // Grows SRect to the right and down until the text fits its layout
    // rectangle with no word broken between letters; true when it grew.
    // Called as the text or its look changes, never while painting: a box
    // the user makes smaller again cuts its letters off at its edges.
    bool GrowToFitText();
    // Typing in place, in picture coordinates with the object's rotation:
    // the caret before Position of the text (positions as TTextBlock counts
    // them), and the position nearest a picture point.
    QLineF CaretLine(qsizetype Position) const;
    qsizetype CaretPositionAt(QPointF PicturePoint) const;
    // The laid-out letters, for moving a caret along and across lines.
    const TTextBlock& LaidOutText() const { return Block(); }
    // Outlined or filled: a text box shows its frame, and letters inside a
    // frame stay opaque.
    bool FramePainted() const { return IsOutline() || IsFill(); }

protected:
    int StyleCount() const override;
    int StylePointCount(int Style) const override;
    int PreviewPointCount(int Style) const override;
    bool HasStyleHandle(int i) const override;
    QPointF InitialFraction(int Style, int Handle, bool IsDrawStyle) const override;
    void DragStyleHandle(int Handle, TPoint Q) override;
    TPoint StylePoint(int Handle) const override;
    int PointsColumn() const override;

    void ReadKindColumns(const TRow& Row) override;
    void WriteKindColumns(TRow& Row) const override;
    int CalloutTailLength() const override;
    QRect PaintedRect() const override;

private:
    bool IsCloud() const;
    bool HasTail() const;
    // Styles 1 and 9: the tail's side from the tip, and the base moved to
    // that side's defaults when the side changed.
    void UpdateTailZone();
    // Balloons, oval balloons and thought bubbles reach beyond SRect: their
    // gradients reach the tip (OuterTip) too.
    bool ReachesOut() const;
    QPointF OuterTip() const;
    // The rectangles the frame's linear and elliptic gradients refer to.
    QRectF LinearGradientBox() const;
    QRectF EllipticGradientBox() const;
    void PaintFrame(TBitmap32& Target);
    void PaintLetters(TBitmap32& Target);
    void FillGradientLetters(TKaPainter& Painter, const QPainterPath& Glyphs);
    // From the unrotated frame (layout rectangle) to the picture as painted.
    QTransform ToPicture() const;
    // The laid-out text, rebuilt when text, format or box size changed.
    const TTextBlock& Block() const;
    TTextFormat Format() const;

    TTextAttributes FAttributes;
    int FPointsZone = 0;
    mutable std::unique_ptr<TTextBlock> FBlock;
    TGradientStops FTextStops;
    std::optional<std::tuple<QString, QString, QString, int>> FTextStopsSource;
};

#pragma once
// A plain box as the only object kind the tests need, a spy that records
// how it is painted, and a stand-in for the document.

#include "objects/ImgShape.h"
#include "objects/RowCells.h"

#include "common/KaMath.h"
#include "storage/KaDataTable.h"

#include <QtGui/QPainterPath>

#include <ostream>
#include <vector>

namespace test {

// Filled and outlined SRect, unsmoothed so that its pixels are exact.
class TTestBox : public TImgShape {
public:
    TTestBox(TShapeHost* Host, int Id, TBitmap32* Bitmap = nullptr, TShapeType Type = TShapeType::shRectangle)
        : TImgShape(Host, Id, Bitmap)
    {
        SetShapeType(Type);
        SetControlMode(ka::cmBoxHandles);
        SetAntialias(false);
    }

    void Draw(TBitmap32* ToBitmap) override
    {
        TClosedOutline Outline;
        const TRect& R = SRect();
        // Pixel centres lie on whole coordinates: the box covers Left..Right - 1.
        Outline.Bounds = QRectF(R.Left - 0.5, R.Top - 0.5, Width(), Height());
        Outline.Path.addRect(Outline.Bounds);
        Outline.Antialias = Antialias();
        ka::PaintClosedOutline(TargetOf(ToBitmap), Outline, PaintStyle(), EffectCache(), RotateRect());
    }
};

// One call of Draw: the mask mode and the size of the bitmap painted.
struct TDrawCall {
    int DrawMode2;
    int Width;
    bool ToDocument; // the composition's own target
    friend bool operator==(const TDrawCall&, const TDrawCall&) = default;
    friend std::ostream& operator<<(std::ostream& Out, const TDrawCall& C)
    {
        return Out << "{mode " << C.DrawMode2 << ", width " << C.Width << (C.ToDocument ? ", target}" : "}");
    }
};

class TSpyBox : public TTestBox {
public:
    using TTestBox::TTestBox;
    void Draw(TBitmap32* ToBitmap) override
    {
        Calls.push_back({DrawMode2(), TargetOf(ToBitmap).Width(), ToBitmap == Composition});
        TTestBox::Draw(ToBitmap);
    }
    TBitmap32* Composition = nullptr;
    std::vector<TDrawCall> Calls;
};

// The pixels painted (alpha not 0), row by row.
inline std::vector<QPoint> PaintedPixels(const TBitmap32& Bmp)
{
    std::vector<QPoint> Painted;
    for (int y = 0; y < Bmp.Height(); ++y)
        for (int x = 0; x < Bmp.Width(); ++x)
            if (ka::AlphaOf(Bmp.Pixel(x, y)) != 0)
                Painted.emplace_back(x, y);
    return Painted;
}

// The document as an object sees it: view = picture x Scale + Offset.
class TTestHost : public TShapeHost {
public:
    explicit TTestHost(int Width = 100, int Height = 100) : FBitmap(Width, Height) {}

    TBitmap32& Bitmap() override { return FBitmap; }
    QPoint ViewPoint(int X, int Y) const override
    {
        return {ka::RoundToInt(X * Scale) + Offset.x(), ka::RoundToInt(Y * Scale) + Offset.y()};
    }
    const TBitmap32& CtrBmpY() const override { return FGlyph; }
    const TBitmap32& CtrBmpY2() const override { return FGlyph; }
    const TBitmap32& CtrBmpG2() const override { return FGlyph; }
    const TBitmap32& CtrBmpW2() const override { return FGlyph; }
    const TBitmap32& CtrBmpAH() const override { return FGlyph; }
    const TBitmap32& CtrBmpAV() const override { return FGlyph; }
    TRow& SelectedIds() override { return FSelectedIds; }
    bool PressSht() const override { return Shift; }
    bool PressCtl() const override { return Ctrl; }
    void ShapeStateChanged() override { ++StateChanges; }
    int LanguageIndex() const override { return Language; }

    double Scale = 1;
    int Language = 1;
    QPoint Offset;
    bool Shift = false;
    bool Ctrl = false;
    int StateChanges = 0;

private:
    TBitmap32 FBitmap;
    TBitmap32 FGlyph{7, 7};
    TRow FSelectedIds;
};

} // namespace test

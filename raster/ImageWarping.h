#pragma once
// The warping brush: pushes pixels along a drag (warp), towards or away from
// the brush centre (zoom) or around it (twirl). A displacement field over the
// whole picture accumulates the strokes, and every step re-renders only the
// brush square from an untouched copy of the picture, so going over the same
// place again never blurs it more than one sampling does.
//
// Vectors are 16.16 fixed point; their products are taken in 64 bits, as a
// large brush times a long drag overflows 32. Samples that would fall
// outside the picture are clamped to its edge, so pushing the border in
// repeats the edge pixels rather than leaving transparent holes.

#include "raster/Bitmap32.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <cstdint>
#include <vector>

namespace ka {

enum class TBrushTool { btWarp, btZoom, btTwirl, btFlower };
enum class TBrushToolMode { btmLeft, btmRight };

// The brush profile over the unit square (-1..1): a cone of height
// Pressure, cut off smoothly over the outer Feather part of the radius.
class TGenericBrush {
public:
    float Pressure() const { return FPressure; }
    void SetPressure(float Value);
    void SetPinch(float Value);
    void SetFeather(float Value);
    float Weight(float X, float Y) const;

private:
    float FPressure = 1.0f;
    float FPinch = 0.0f;
    float FFeather = 0.0f;
};

struct TFixedVector {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend bool operator==(const TFixedVector&, const TFixedVector&) = default;
};

// A Width x Height grid of vectors, zero at first.
class TVectorMap {
public:
    void SetSize(int Width, int Height);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TFixedVector& At(int X, int Y) { return FCells[size_t(Y) * size_t(FWidth) + size_t(X)]; }
    const TFixedVector& At(int X, int Y) const { return FCells[size_t(Y) * size_t(FWidth) + size_t(X)]; }
    // Bilinear between the four neighbours of a 16.16 position; vectors
    // outside the map count as zero.
    TFixedVector Sample(std::int64_t FX, std::int64_t FY) const;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TFixedVector> FCells;
};

// The mouse buttons a step sees.
struct TWarpButtons {
    bool Left = false;
    bool Right = false;
};

class TImgWarping {
public:
    // Copies Src as the sampling source; Dst (same size, not owned)
    // receives the result and must outlive the engine.
    TImgWarping(const TBitmap32& Src, TBitmap32& Dst, TBrushTool Tool);

    // Brush diameter in pixels and strength in percent (0..100).
    void UpdateBrush(int BrushSize, int Pressure);
    void MouseDown(TWarpButtons Buttons, int X, int Y);
    // Returns the square re-rendered (empty when nothing was).
    QRect MouseMove(TWarpButtons Buttons, int X, int Y);

    // The union of every square touched so far.
    QRect SampleClipRect() const { return FSampleClipRect; }
    const TVectorMap& Field() const { return FField; }
    const TVectorMap& BrushMap(TBrushToolMode Mode) const { return FBrush[int(Mode)]; }
    TFixedVector LastDelta() const { return FLastDelta; }

private:
    void BuildBrushMap(TBrushToolMode Mode);
    void Render(const QRect& Area);

    TBitmap32 FSrc;
    TBitmap32& FDst;
    TBrushTool FTool;
    TGenericBrush FGenericBrush;
    TVectorMap FField;
    TVectorMap FBrush[2];
    TVectorMap FTempMap;
    TBrushToolMode FBrushMode = TBrushToolMode::btmLeft;
    QPoint FLastPos;
    TFixedVector FLastDelta;
    QRect FSampleClipRect;
};

} // namespace ka

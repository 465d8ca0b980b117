/*
 * Runs the warping brush with 16.16 fixed-point displacement vectors. UpdateBrush precomputes one
 * vector map per mouse button from the brush profile. Each MouseMove scales that map by the drag
 * (warp only) and composes it with the field already stored under the brush square. It then
 * re-renders that square by sampling the source at each pixel's accumulated displacement.
 * MouseDown must come before MouseMove, since it sets the previous position and clears the
 * smoothed drag.
 */
#include "raster/ImageWarping.h"

#include "raster/BilinearSample.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ka {

namespace {

constexpr std::int64_t One = 65536;

std::int32_t ToFixed(double V)
{
    // Rounds to the nearest 1/65536. For example, 0.5 becomes 32768.
    return std::int32_t(std::lround(V * double(One)));
}

// 16.16 times 16.16 in 64 bits.
std::int32_t FixedMul(std::int32_t A, std::int64_t B)
{
    // The shift removes one factor of One. 0.5 (32768) times 2.0 (131072) is 2^32, and shifting by
    // 16 gives 65536, which is 1.0.
    return std::int32_t((std::int64_t(A) * B) >> 16);
}

} // namespace

void TGenericBrush::SetPressure(float Value)
{
    FPressure = std::clamp(Value, 0.0f, 1.0f);
}

void TGenericBrush::SetPinch(float Value)
{
    FPinch = std::clamp(Value, -1.0f, 1.0f);
}

void TGenericBrush::SetFeather(float Value)
{
    FFeather = std::clamp(Value, 0.0f, 1.0f);
}

float TGenericBrush::Weight(float X, float Y) const
{
    const double D = std::sqrt(double(X) * X + double(Y) * Y);
    // The feather falls from 1 to 0 across the outer FFeather of the radius. With feather 0.12 at
    // D = 0.94, it is 0.06 / 0.12 = 0.5.
    const double Feather = FFeather > 0 ? std::clamp((1.0 - D) / FFeather, 0.0, 1.0) : 1.0;
    double Pinch = 0.0;
    if (D >= 1.0) {
        Pinch = 0.0;
    } else if (FPinch >= 1.0f) {
        Pinch = 1.0;
    } else if (FPinch <= -1.0f) {
        Pinch = std::lround(D * double(One)) == 0 ? 1.0 : 0.0;
    } else {
        const double F = FPinch > 0 ? 1.0 / (1.0 - FPinch) : FPinch + 1.0;
        // With pinch 0, F = 1 and this is 1 - D, a cone. A positive pinch raises F and a negative
        // one lowers it, which reshapes the falloff towards the edge.
        Pinch = std::pow(std::abs(1.0 - std::abs(std::pow(D, F))), 1.0 / F);
    }
    return float(std::clamp(Feather * Pinch * FPressure, 0.0, 1.0));
}

void TVectorMap::SetSize(int Width, int Height)
{
    FWidth = std::max(Width, 0);
    FHeight = std::max(Height, 0);
    FCells.assign(size_t(FWidth) * size_t(FHeight), TFixedVector());
}

TFixedVector TVectorMap::Sample(std::int64_t FX, std::int64_t FY) const
{
    // An arithmetic shift floors, so a position of 1.5 (98304) gives cell 1 with weight 32768, and
    // negative positions fall in cells below 0, which count as zero.
    const std::int64_t X0 = FX >> 16, Y0 = FY >> 16;
    const std::int64_t WX = FX & 0xFFFF, WY = FY & 0xFFFF;
    const auto Cell = [this](std::int64_t X, std::int64_t Y) {
        return X < 0 || Y < 0 || X >= FWidth || Y >= FHeight ? TFixedVector() : At(int(X), int(Y));
    };
    const TFixedVector A = Cell(X0, Y0), B = Cell(X0 + 1, Y0), C = Cell(X0, Y0 + 1), D = Cell(X0 + 1, Y0 + 1);
    const auto Mix = [WX, WY](std::int64_t A, std::int64_t B, std::int64_t C, std::int64_t D) {
        const std::int64_t Top = A * (One - WX) + B * WX;
        const std::int64_t Bottom = C * (One - WX) + D * WX;
        // Each axis multiplies by a weight out of One, and the shift by 32 divides out both
        // weights.
        return std::int32_t((Top * (One - WY) + Bottom * WY) >> 32);
    };
    return {Mix(A.X, B.X, C.X, D.X), Mix(A.Y, B.Y, C.Y, D.Y)};
}

TImgWarping::TImgWarping(const TBitmap32& Src, TBitmap32& Dst, TBrushTool Tool)
    : FSrc(Src), FDst(Dst), FTool(Tool)
{
    FField.SetSize(FSrc.Width(), FSrc.Height());
}

void TImgWarping::UpdateBrush(int BrushSize, int Pressure)
{
    // A one-cell brush has no unit square to map onto.
    BrushSize = std::max(BrushSize, 2);
    // The percent becomes 0..1, so 50 gives a brush peak of 0.5.
    FGenericBrush.SetPressure(float(std::clamp(Pressure, 0, 100)) / 100.0f);
    FGenericBrush.SetPinch(0.0f);
    FGenericBrush.SetFeather(0.12f);
    for (TVectorMap& Map : FBrush)
        Map.SetSize(BrushSize, BrushSize);
    FTempMap.SetSize(BrushSize, BrushSize);
    BuildBrushMap(TBrushToolMode::btmLeft);
    BuildBrushMap(TBrushToolMode::btmRight);
}

void TImgWarping::BuildBrushMap(TBrushToolMode Mode)
{
    TVectorMap& Map = FBrush[int(Mode)];
    const int W = Map.Width(), H = Map.Height();
    // The warp moves pixels along the drag; its right-button map stays zero.
    if (FTool == TBrushTool::btWarp && Mode == TBrushToolMode::btmRight)
        return;
    const double Amount = FTool == TBrushTool::btZoom ? 0.8 : 0.2;
    const double Sign = Mode == TBrushToolMode::btmLeft ? 1.0 : -1.0;
    for (int Row = 0; Row < H; ++Row)
        for (int Col = 0; Col < W; ++Col) {
            // Each cell maps onto -1..1. For W = 5, columns 0, 2 and 4 map to -1, 0 and 1.
            const double X = 2.0 * Col / (W - 1) - 1, Y = 2.0 * Row / (H - 1) - 1;
            const double K = FGenericBrush.Weight(float(Y), float(X));
            if (FTool == TBrushTool::btWarp) {
                // A warp cell stores only its weight in both components. MouseMove multiplies it
                // by the drag.
                Map.At(Col, Row) = {ToFixed(K), ToFixed(K)};
                continue;
            }
            // Zoom changes the radius and any other tool turns the angle. The cell's new position,
            // in cell units, minus its own position gives the offset, which is scaled by the
            // weight.
            double R = std::sqrt(X * X + Y * Y), A = std::atan2(Y, X);
            if (FTool == TBrushTool::btZoom)
                R -= Sign * (1 - (1 - R) * Amount) * 0.1;
            else
                A += Sign * Amount;
            Map.At(Col, Row) = {ToFixed(K * ((W - 1) * (R * std::cos(A) + 1) / 2 - Col)),
                                ToFixed(K * ((H - 1) * (R * std::sin(A) + 1) / 2 - Row))};
        }
}

void TImgWarping::MouseDown(TWarpButtons Buttons, int X, int Y)
{
    if (!Buttons.Left && !Buttons.Right)
        return;
    FBrushMode = Buttons.Left ? TBrushToolMode::btmLeft : TBrushToolMode::btmRight;
    const int W = FBrush[0].Width(), H = FBrush[0].Height();
    // The brush square is centred on the pointer. A 20-pixel brush at (100, 50) has its top-left
    // corner at (90, 40).
    FLastPos = QPoint(X - W / 2, Y - H / 2);
    FLastDelta = {};
    FSampleClipRect |= QRect(FLastPos, QSize(W, H));
}

QRect TImgWarping::MouseMove(TWarpButtons Buttons, int X, int Y)
{
    if (!Buttons.Left && !Buttons.Right)
        return {};
    FBrushMode = Buttons.Left ? TBrushToolMode::btmLeft : TBrushToolMode::btmRight;
    const TVectorMap& Brush = FBrush[int(FBrushMode)];
    const int W = Brush.Width(), H = Brush.Height();
    if (W == 0)
        return {};
    const QPoint P(X - W / 2, Y - H / 2);
    // One is 1.0 in 16.16, so zoom and twirl use their brush vectors unscaled.
    std::int64_t FX = One, FY = One;
    if (FTool == TBrushTool::btWarp) {
        // Half the new drag plus half the previous smoothed one.
        FX = std::llround(((std::int64_t(FLastPos.x() - P.x()) * One) + FLastDelta.X) * 0.5);
        FY = std::llround(((std::int64_t(FLastPos.y() - P.y()) * One) + FLastDelta.Y) * 0.5);
        FLastDelta = {std::int32_t(std::clamp<std::int64_t>(FX, INT32_MIN, INT32_MAX)),
                      std::int32_t(std::clamp<std::int64_t>(FY, INT32_MIN, INT32_MAX))};
    }
    const QRect Inside = QRect(P, QSize(W, H)).intersected(FSrc.BoundsRect());
    // All new vectors first, so the step reads only the old field.
    for (int Y1 = Inside.top(); Y1 <= Inside.bottom(); ++Y1)
        for (int X1 = Inside.left(); X1 <= Inside.right(); ++X1) {
            const TFixedVector Cell = Brush.At(X1 - P.x(), Y1 - P.y());
            const TFixedVector V{FixedMul(Cell.X, FX), FixedMul(Cell.Y, FY)};
            // The new displacement is this step's vector plus the stored field read at the
            // displaced position. Repeated strokes therefore compose into one lookup into the
            // source.
            const TFixedVector U = FField.Sample(std::int64_t(X1) * One + V.X, std::int64_t(Y1) * One + V.Y);
            FTempMap.At(X1 - P.x(), Y1 - P.y()) = {U.X + V.X, U.Y + V.Y};
        }
    for (int Y1 = Inside.top(); Y1 <= Inside.bottom(); ++Y1)
        for (int X1 = Inside.left(); X1 <= Inside.right(); ++X1)
            FField.At(X1, Y1) = FTempMap.At(X1 - P.x(), Y1 - P.y());
    Render(Inside);
    FSampleClipRect |= Inside;
    FLastPos = P;
    return Inside;
}

void TImgWarping::Render(const QRect& Area)
{
    // With sizes that differ, nothing is drawn.
    if (Area.isEmpty() || FDst.BoundsRect() != FSrc.BoundsRect())
        return;
    const float MaxX = float(FSrc.Width() - 1), MaxY = float(FSrc.Height() - 1);
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        TColor32* Line = FDst.ScanLine(Y);
        for (int X = Area.left(); X <= Area.right(); ++X) {
            const TFixedVector V = FField.At(X, Y);
            if (V.X == 0 && V.Y == 0) {
                // A zero vector copies the source pixel exactly rather than resampling it.
                Line[X] = FSrc.Pixel(X, Y);
                continue;
            }
            const float SX = std::clamp(float(X) + float(V.X) / float(One), 0.0f, MaxX);
            const float SY = std::clamp(float(Y) + float(V.Y) / float(One), 0.0f, MaxY);
            Line[X] = BilinearSample(FSrc, SX, SY);
        }
    }
}

} // namespace ka

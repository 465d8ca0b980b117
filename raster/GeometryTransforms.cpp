#include "raster/GeometryTransforms.h"

#include "raster/BitmapDraw.h"
#include "raster/KaImageFiles.h"
#include "raster/ParallelRows.h"
#include "raster/Resample.h"
#include "raster/Transform.h"

#include "common/KaMath.h"

#include <QtGui/QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ka {

namespace {

constexpr TColor32 TransparentWhite = 0x00FFFFFF;
// Quarter turns copy square tiles of this side, so that the rows read and
// the rows written both stay in the cache.
constexpr int TurnTile = 32;

TGeometryResult Refused(TGeometryRefusal Why)
{
    return {TBitmap32(), Why};
}

// Src drawn by Map into a transparent Width x Height layer.
TGeometryResult MappedBitmap(const TBitmap32& Src, const QTransform& Map, double Width, double Height,
                             qint64 PixelLimit)
{
    // Checked while still in floats: a far-flung size never reaches an int.
    if (const TGeometryRefusal Why = CheckPictureSize(std::max(1.0, Width), std::max(1.0, Height), PixelLimit);
        Why != TGeometryRefusal::grNone)
        return Refused(Why);
    const int W = std::max(1, RoundToInt(Width));
    const int H = std::max(1, RoundToInt(Height));
    TGeometryResult Result{TBitmap32(W, H, TransparentWhite)};
    // The source is sampled, never blended, whatever its own draw settings.
    TBitmap32 Source = Src;
    Source.SetDrawMode(TDrawMode::dmOpaque);
    TransformBitmap(Source, Result.Bitmap, Map);
    return Result;
}

} // namespace

TGeometryRefusal CheckPictureSize(double Width, double Height, qint64 Limit)
{
    if (!(Width >= 1 && Height >= 1))
        return TGeometryRefusal::grEmpty;
    if (Width * Height > double(Limit))
        return TGeometryRefusal::grTooLarge;
    return TGeometryRefusal::grNone;
}

qint64 GeometryPixelLimit(std::uint64_t AvailableBytes)
{
    constexpr std::uint64_t BytesPerPixel = 4 * sizeof(TColor32);
    return std::clamp(qint64(std::min<std::uint64_t>(AvailableBytes / BytesPerPixel, MaxGeometryPixels)),
                      MaxImagePixels, MaxGeometryPixels);
}

QTransform QuarterTurnMap(QSizeF Size, int Mode)
{
    const double W = Size.width(), H = Size.height();
    switch (Mode) {
    case 0: return {0, -1, 1, 0, 0, W};  // (x, y) to (y, W - x)
    case 1: return {0, 1, -1, 0, H, 0};  // to (H - y, x)
    default: return {-1, 0, 0, -1, W, H}; // to (W - x, H - y)
    }
}

TBitmap32 QuarterTurned(const TBitmap32& Src, int Mode)
{
    const int W = Src.Width(), H = Src.Height();
    if (Src.Empty())
        return TBitmap32();
    const bool Quarter = Mode == 0 || Mode == 1;
    TBitmap32 Dst(Quarter ? H : W, Quarter ? W : H);
    const TColor32* S = Src.Bits();
    const int DW = Dst.Width();
    if (!Quarter) {
        ParallelRows(H, [&](int Y0, int Y1) {
            for (int Y = Y0; Y < Y1; ++Y) {
                const TColor32* Row = Src.ScanLine(H - 1 - Y);
                std::reverse_copy(Row, Row + W, Dst.ScanLine(Y));
            }
        }, W);
        return Dst;
    }
    // Destination (x, y) reads Start(y) + x * Step: counter-clockwise the
    // source column W - 1 - y from the top, clockwise the column y from the
    // bottom.
    const qsizetype Step = Mode == 0 ? W : -qsizetype(W);
    const auto Start = [&](int Y) { return Mode == 0 ? S + (W - 1 - Y) : S + qsizetype(H - 1) * W + Y; };
    ParallelRows(Dst.Height(), [&](int Y0, int Y1) {
        for (int TileY = Y0; TileY < Y1; TileY += TurnTile) {
            const int TileY1 = std::min(Y1, TileY + TurnTile);
            for (int TileX = 0; TileX < DW; TileX += TurnTile) {
                const int TileX1 = std::min(DW, TileX + TurnTile);
                for (int Y = TileY; Y < TileY1; ++Y) {
                    const TColor32* From = Start(Y) + TileX * Step;
                    TColor32* To = Dst.ScanLine(Y);
                    for (int X = TileX; X < TileX1; ++X, From += Step)
                        To[X] = *From;
                }
            }
        }
    }, DW);
    return Dst;
}

void FlipBitmap(TBitmap32& Bitmap, int Mode)
{
    if (Bitmap.Empty())
        return;
    Bitmap.Unshare();
    const int W = Bitmap.Width(), H = Bitmap.Height();
    if (Mode == 0) {
        ParallelRows(H, [&](int Y0, int Y1) {
            for (int Y = Y0; Y < Y1; ++Y)
                std::reverse(Bitmap.ScanLine(Y), Bitmap.ScanLine(Y) + W);
        }, W);
        return;
    }
    // Row Y trades places with row H - 1 - Y; the bands cover the top half.
    ParallelRows(H / 2, [&](int Y0, int Y1) {
        for (int Y = Y0; Y < Y1; ++Y)
            std::swap_ranges(Bitmap.ScanLine(Y), Bitmap.ScanLine(Y) + W, Bitmap.ScanLine(H - 1 - Y));
    }, qsizetype(W) * 2);
}

namespace {

// Degrees as a turn from 0 up to 360.
double NormalTurn(double Degrees)
{
    const double Turn = std::fmod(Degrees, 360.0);
    return Turn < 0 ? Turn + 360.0 : Turn;
}

// The QuarterTurned mode of a whole quarter or half turn; none for others.
std::optional<int> QuarterTurnMode(double Turn)
{
    if (Turn == 90)
        return 0;
    if (Turn == 270)
        return 1;
    if (Turn == 180)
        return 2;
    return std::nullopt;
}

} // namespace

TGeometryMap RotationMap(QSizeF Size, double Degrees)
{
    if (Size.isEmpty())
        return {{}, {}, TGeometryRefusal::grEmpty};
    if (!std::isfinite(Degrees))
        return {{}, {}, TGeometryRefusal::grDegenerate};
    const double Turn = NormalTurn(Degrees);
    if (Turn == 0)
        return {QTransform(), Size};
    if (const std::optional<int> Mode = QuarterTurnMode(Turn))
        return {QuarterTurnMap(Size, *Mode), *Mode == 2 ? Size : Size.transposed()};
    const double W = Size.width(), H = Size.height();
    const double Rad = Turn * M_PI / 180.0;
    const double C = std::abs(std::cos(Rad)), S = std::abs(std::sin(Rad));
    const int OutW = std::max(1, RoundToInt(W * C + H * S)), OutH = std::max(1, RoundToInt(W * S + H * C));
    // Qt turns clockwise on the screen for positive angles.
    const QTransform Map = QTransform::fromTranslate(-W / 2, -H / 2) * QTransform().rotate(-Turn) *
                           QTransform::fromTranslate(OutW / 2.0, OutH / 2.0);
    return {Map, QSizeF(OutW, OutH)};
}

TGeometryMap SkewMap(QSizeF Size, int SkewX, int SkewY)
{
    if (Size.isEmpty())
        return {{}, {}, TGeometryRefusal::grEmpty};
    const double SX = SkewX / 100.0, SY = SkewY / 100.0;
    // Shearing both ways by reciprocal amounts flattens the picture to a line.
    if (std::abs(1 - SX * SY) < 1e-6)
        return {{}, {}, TGeometryRefusal::grDegenerate};
    const QTransform Shear(1, SY, SX, 1, 0, 0);
    const QRectF Box = Shear.mapRect(QRectF(QPointF(0, 0), Size));
    return {Shear * QTransform::fromTranslate(-Box.left(), -Box.top()), Box.size()};
}

TGeometryMap PerspectiveMap(QSizeF Size, const std::array<QPointF, 4>& Corners, int ScaleX, int ScaleY)
{
    if (Size.isEmpty() || ScaleX <= 0 || ScaleY <= 0)
        return {{}, {}, TGeometryRefusal::grEmpty};
    std::array<QPointF, 4> P;
    for (size_t i = 0; i < 4; ++i)
        P[i] = QPointF(Corners[i].x() * Size.width(), Corners[i].y() * Size.height());
    if (!IsConvexQuad(P))
        return {{}, {}, TGeometryRefusal::grDegenerate};
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    for (const QPointF& C : P) {
        Left = std::min(Left, C.x());
        Top = std::min(Top, C.y());
        Right = std::max(Right, C.x());
        Bottom = std::max(Bottom, C.y());
    }
    for (QPointF& C : P)
        C -= QPointF(Left, Top);
    const std::optional<QTransform> Map = CornersTransform(Size, P);
    if (!Map)
        return {{}, {}, TGeometryRefusal::grDegenerate};
    // The scale is part of the one mapping: the picture is sampled once.
    const double FX = ScaleX / 100.0, FY = ScaleY / 100.0;
    return {*Map * QTransform::fromScale(FX, FY),
            QSizeF(std::max(1, RoundToInt(Right - Left)) * FX, std::max(1, RoundToInt(Bottom - Top)) * FY)};
}

namespace {

TGeometryResult MappedBitmap(const TBitmap32& Src, const TGeometryMap& Map, qint64 PixelLimit)
{
    if (!Map.Ok())
        return Refused(Map.Refusal);
    return MappedBitmap(Src, Map.Map, Map.Size.width(), Map.Size.height(), PixelLimit);
}

} // namespace

TGeometryResult RotatedBitmap(const TBitmap32& Src, double Degrees, qint64 PixelLimit)
{
    const TGeometryMap Map = RotationMap(QSizeF(Src.Width(), Src.Height()), Degrees);
    if (!Map.Ok())
        return Refused(Map.Refusal);
    // Whole quarter turns (0 included) move whole pixels: no sampling, no blur.
    const double Turn = NormalTurn(Degrees);
    if (Turn == 0)
        return {Src};
    if (const std::optional<int> Mode = QuarterTurnMode(Turn))
        return {QuarterTurned(Src, *Mode)};
    return MappedBitmap(Src, Map, PixelLimit);
}

TGeometryResult SkewedBitmap(const TBitmap32& Src, int SkewX, int SkewY, qint64 PixelLimit)
{
    return MappedBitmap(Src, SkewMap(QSizeF(Src.Width(), Src.Height()), SkewX, SkewY), PixelLimit);
}

TGeometryResult PerspectiveBitmap(const TBitmap32& Src, const std::array<QPointF, 4>& Corners, int ScaleX, int ScaleY,
                                  qint64 PixelLimit)
{
    return MappedBitmap(Src, PerspectiveMap(QSizeF(Src.Width(), Src.Height()), Corners, ScaleX, ScaleY), PixelLimit);
}

// No fold and no three corners in a line: the map keeps the whole picture
// in front of the horizon.
bool IsConvexQuad(const std::array<QPointF, 4>& P)
{
    int Sign = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF A = P[size_t((i + 1) % 4)] - P[size_t(i)];
        const QPointF B = P[size_t((i + 2) % 4)] - P[size_t((i + 1) % 4)];
        const double Cross = A.x() * B.y() - A.y() * B.x();
        if (!std::isfinite(Cross) || std::abs(Cross) < 1e-6)
            return false;
        const int S = Cross > 0 ? 1 : -1;
        if (Sign != 0 && S != Sign)
            return false;
        Sign = S;
    }
    return true;
}

TGeometryResult ResizedBitmap(const TBitmap32& Src, int Width, int Height)
{
    if (Src.Empty())
        return Refused(TGeometryRefusal::grEmpty);
    if (const TGeometryRefusal Why = CheckPictureSize(Width, Height); Why != TGeometryRefusal::grNone)
        return Refused(Why);
    TGeometryResult Result;
    StretchBitmap(Src, Result.Bitmap, Width, Height, TResampler::Draft);
    return Result;
}

QPoint CentredOffset(QSize From, QSize To)
{
    return QPoint((To.width() - From.width()) / 2, (To.height() - From.height()) / 2);
}

TCanvasExtension CanvasExtension(QSize Current, int Left, int Right, int Top, int Bottom)
{
    const qint64 W = Current.width(), H = Current.height();
    const qint64 L = std::max<qint64>(Left, 1 - W), T = std::max<qint64>(Top, 1 - H);
    return {QPoint(int(L), int(T)), std::max<qint64>(L + Right, 1 - W) + W, std::max<qint64>(T + Bottom, 1 - H) + H};
}

TGeometryResult CanvasBitmap(const TBitmap32& Src, int Width, int Height, QPoint At, TColor32 Fill)
{
    if (const TGeometryRefusal Why = CheckPictureSize(Width, Height); Why != TGeometryRefusal::grNone)
        return Refused(Why);
    TGeometryResult Result{TBitmap32(Width, Height, Fill)};
    CopyRect(Src, Src.BoundsRect(), Result.Bitmap, At);
    return Result;
}

} // namespace ka

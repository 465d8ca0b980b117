// frame3.dat: edge frames. Each row's picture is a grey mask the frame
// stretches over the picture: where the mask is dark the frame's colour
// covers the picture, where it is white the picture stays.

#include "FrameSample.h"
#include "MediaDraw.h"
#include "MediaPackages.h"
#include "Noise.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace media {

namespace {

// Every mask is 400 by 300 pixels. ToSide, MaskOf, Drawn and the noise lattice width all read
// these two constants, so changing them resizes every mask at once.
constexpr int MaskWidth = 400;
constexpr int MaskHeight = 300;
constexpr double Pi = 3.14159265358979323846;

// Smooth noise in 0..1 over the mask, its lattice Cell pixels apart.
class TMaskNoise {
public:
    // The lattice size passed on is MaskWidth / Cell + 2 with integer division. For example, Cell
    // 24 gives 16 + 2 = 18, so the lattice reaches past the right side.
    TMaskNoise(int Cell, std::uint32_t Seed) : FCell(Cell), FNoise(Seed, MaskWidth / Cell + 2, 1) {}
    // Pixel coordinates are divided by the cell size, so one lattice step spans Cell pixels. For
    // example, Cell 24 at X 48 reads lattice position 2.
    double At(double X, double Y) const { return FNoise.At(X / FCell, Y / FCell); }

private:
    double FCell;
    TTileNoise FNoise;
};

// Distance of (X, Y) to the nearest side, in pixels.
double ToSide(int X, int Y)
{
    // Distances are measured to pixel centres. X 0 gives 0.5, and X 199 on the 400-wide mask gives
    // min(199.5, 200.5) = 199.5.
    return std::min({X + 0.5, MaskWidth - X - 0.5, Y + 0.5, MaskHeight - Y - 0.5});
}

// White where Inside is large, dark where it is small: 0 or less is fully
// dark, Soft or more fully white.
QImage MaskOf(const std::function<double(int X, int Y)>& Inside, double Soft)
{
    QImage Mask(MaskWidth, MaskHeight, QImage::Format_Grayscale8);
    for (int y = 0; y < MaskHeight; ++y) {
        uchar* Line = Mask.scanLine(y);
        // Each pixel is 255 times Inside / Soft clamped to 0..1. For example, Soft 3 and Inside
        // 1.5 give 0.5, which is stored as lround(127.5) = 128.
        for (int x = 0; x < MaskWidth; ++x)
            Line[x] = uchar(std::lround(255 * std::clamp(Inside(x, y) / Soft, 0.0, 1.0)));
    }
    return Mask;
}

QImage Drawn(const std::function<void(QPainter&)>& Draw)
{
    // The mask starts black, so the frame covers every pixel that Draw does not paint white. Draw
    // may switch the brush to black to cut parts back.
    QImage Mask(MaskWidth, MaskHeight, QImage::Format_RGB32);
    Mask.fill(Qt::black);
    QPainter P(&Mask);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(Qt::NoPen);
    P.setBrush(Qt::white);
    Draw(P);
    // The painter must end before the image is converted, so that all painting is finished.
    P.end();
    return Mask.convertToFormat(QImage::Format_Grayscale8);
}

QImage Vignette()
{
    return MaskOf(
        [](int X, int Y) {
            // Each axis is scaled to -1..1, which makes the fade elliptical. Inside is 1.15 minus
            // the radius, softened over 0.55. The mask is white within radius 0.6 and dark from
            // 1.15, so the corners at about 1.41 are dark. The middle of a side, at radius 1, gets
            // 0.15 / 0.55 * 255, about 70.
            const double Dx = (X - MaskWidth / 2.0) / (MaskWidth / 2.0), Dy = (Y - MaskHeight / 2.0) / (MaskHeight / 2.0);
            return 1.15 - std::sqrt(Dx * Dx + Dy * Dy);
        },
        0.55);
}

QImage RoundCorners()
{
    // This leaves a 10-pixel dark margin with corners of radius 36.
    return Drawn([](QPainter& P) { P.drawRoundedRect(QRectF(10, 10, MaskWidth - 20, MaskHeight - 20), 36, 36); });
}

QImage TornPaper()
{
    TNoise Random(7);
    QPolygonF Edge;
    // Small tears on a slow swell.
    const double Inset = 18, Step = 5;
    double Swell = 0;
    // Swell is a random walk of up to ±2.5 per point, held within ±7. Jitter of ±5 is added on
    // top, so the inset ranges from 6 to 30 pixels. Because Swell carries over from side to side,
    // the corners join smoothly.
    const auto Jag = [&] {
        Swell = std::clamp(Swell + (Random.Unit() - 0.5) * 5, -7.0, 7.0);
        return Inset + Swell + (Random.Unit() - 0.5) * 10;
    };
    // The four loops walk clockwise, and each one measures its inset inward from its own side. The
    // fixed seed 7 gives the same edge on every run.
    for (double x = 0; x < MaskWidth; x += Step)
        Edge << QPointF(x, Jag());
    for (double y = 0; y < MaskHeight; y += Step)
        Edge << QPointF(MaskWidth - Jag(), y);
    for (double x = MaskWidth; x > 0; x -= Step)
        Edge << QPointF(x, MaskHeight - Jag());
    for (double y = MaskHeight; y > 0; y -= Step)
        Edge << QPointF(Jag(), y);
    return Drawn([&](QPainter& P) { P.drawPolygon(Edge); });
}

QImage Brushed()
{
    // With both noises in 0..1, the edge lies between 8 and 44 pixels in. Soft 3 keeps the edge
    // hard.
    const TMaskNoise Coarse(24, 11), Fine(6, 12);
    return MaskOf([&](int X, int Y) { return ToSide(X, Y) - 8 - 26 * Coarse.At(X, Y) - 10 * Fine.At(X, Y); }, 3);
}

QImage Fog()
{
    // The edge lies between 20 and 74 pixels in, softened over 40 pixels into a haze.
    const TMaskNoise Clouds(40, 21), Wisps(14, 22);
    return MaskOf([&](int X, int Y) { return ToSide(X, Y) - 20 - 40 * Clouds.At(X, Y) - 14 * Wisps.At(X, Y); }, 40);
}

QImage Stamp()
{
    const double Margin = 18, Hole = 7, Pitch = 20;
    return Drawn([&](QPainter& P) {
        const QRectF Paper(Margin, Margin, MaskWidth - 2 * Margin, MaskHeight - 2 * Margin);
        P.drawRect(Paper);
        // The paper is painted white first. The holes are then painted black on top, so they bite
        // into the paper.
        P.setBrush(Qt::black);
        // The paper is 364 by 264. Across is lround(18.2) = 18 and Down is lround(13.2) = 13,
        // giving spacings of about 20.2 and 20.3. The inclusive loops put a hole on each corner
        // from both passes.
        const int Across = int(std::lround(Paper.width() / Pitch)), Down = int(std::lround(Paper.height() / Pitch));
        for (int i = 0; i <= Across; ++i) {
            const double X = Paper.left() + i * Paper.width() / Across;
            P.drawEllipse(QPointF(X, Paper.top()), Hole, Hole);
            P.drawEllipse(QPointF(X, Paper.bottom()), Hole, Hole);
        }
        for (int i = 0; i <= Down; ++i) {
            const double Y = Paper.top() + i * Paper.height() / Down;
            P.drawEllipse(QPointF(Paper.left(), Y), Hole, Hole);
            P.drawEllipse(QPointF(Paper.right(), Y), Hole, Hole);
        }
    });
}

QImage Waves()
{
    return MaskOf(
        [](int X, int Y) {
            // The waves run along the nearest side.
            const int Across = std::min(X, MaskWidth - 1 - X), Down = std::min(Y, MaskHeight - 1 - Y);
            // When a left or right side is nearer, the wave runs along Y; otherwise, including
            // ties, it runs along X.
            const double Along = Across < Down ? Y : X;
            // The edge sits at 14 ± 6 pixels with a period of 28 pixels.
            return ToSide(X, Y) - 14 - 6 * std::sin(Along * 2 * Pi / 28);
        },
        1.5);
}

QImage Spray()
{
    // The base is a sharp dark band 30 pixels wide.
    QImage Mask = MaskOf([](int X, int Y) { return ToSide(X, Y) - 30; }, 1);
    TNoise Random(31);
    QPainter P(&Mask);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(Qt::NoPen);
    for (int i = 0; i < 1400; ++i) {
        const double X = Random.Unit() * MaskWidth, Y = Random.Unit() * MaskHeight, R = 1 + Random.Unit() * 3.5;
        // Inside the band, a white speck is drawn with chance D / 30, so D 15 gives 50%. Between
        // 30 and 60, a smaller black speck is drawn with chance 1 - (D - 30) / 30. The second
        // Unit() is drawn only when its band test passes.
        const double D = ToSide(int(X), int(Y));
        // Dark specks thin out away from the edge, white ones eat into it.
        if (D < 30 && Random.Unit() < D / 30.0) {
            P.setBrush(Qt::white);
            P.drawEllipse(QPointF(X, Y), R, R);
        } else if (D >= 30 && D < 60 && Random.Unit() > (D - 30) / 30.0) {
            P.setBrush(Qt::black);
            P.drawEllipse(QPointF(X, Y), R * 0.7, R * 0.7);
        }
    }
    // The painter ends before the mask is returned.
    P.end();
    return Mask;
}

QImage DoubleLine()
{
    return Drawn([](QPainter& P) {
        // The white area is inset 12 pixels. With no brush, only a 2.5-pixel dark outline is drawn
        // 20 pixels in.
        P.drawRect(QRectF(12, 12, MaskWidth - 24, MaskHeight - 24));
        P.setBrush(Qt::NoBrush);
        P.setPen(QPen(Qt::black, 2.5));
        P.drawRect(QRectF(20, 20, MaskWidth - 40, MaskHeight - 40));
    });
}

struct TEdge {
    const char16_t* Chinese;
    const char* English;
    const char* File;
    QImage (*Draw)();
};

// The row ids are 1 to 9 in this order.
const TEdge Edges[] = {
    {u"柔光暗角", "Soft vignette", "vignette.png", Vignette},
    {u"圆角", "Round corners", "corners.png", RoundCorners},
    {u"撕纸", "Torn paper", "torn.png", TornPaper},
    {u"笔刷", "Brushed edge", "brushed.png", Brushed},
    {u"云雾", "Fog", "fog.png", Fog},
    {u"邮票", "Stamp", "stamp.png", Stamp},
    {u"波浪", "Waves", "waves.png", Waves},
    {u"喷溅", "Spray", "spray.png", Spray},
    {u"双线", "Double line", "double.png", DoubleLine},
};

} // namespace

void DrawEdgeFrames(const QDir& Out)
{
    QStringList Rows;
    int Id = 1;
    // Each picture is saved under its File name, and that name goes into its row. The table is
    // written once, after all the pictures.
    for (const TEdge& E : Edges) {
        const QString File = QString::fromLatin1(E.File);
        SavePicture(E.Draw(), Out, File);
        Rows << FrameRow(3, QString::fromUtf16(E.Chinese), QString::fromLatin1(E.English), Id++, File);
    }
    WriteTable(Out, Rows);
}

} // namespace media

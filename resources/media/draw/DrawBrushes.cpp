// The brush tips of the brush and clone-stamp tools. Each row of the
// package's table.txt names its tip, "<name>.png" (dark paints, white leaves
// alone), and the list draws "<name>-2.png", the same shape in grey on a
// transparent ground.

#include "MediaDraw.h"
#include "MediaPackages.h"
#include "Noise.h"
#include "Shapes.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

namespace media {

namespace {

// Tips are painted 128 pixels square; list pictures are 36 square, drawn 32 square inside a
// 2-pixel margin.
constexpr int TipSide = 128;
constexpr int ListSide = 36;

using TPaintTip = std::function<void(QPainter&, double Side, QColor Ink)>;

// Two cubic curves run from the lower left (0.12, 0.88) to the upper right (0.92, 0.08) and back,
// bulging to opposite sides, so the leaf is pointed at both ends and lies along the diagonal at
// any Side.
QPainterPath LeafPath(double Side)
{
    const double s = Side;
    QPainterPath path;
    path.moveTo(s * 0.12, s * 0.88);
    path.cubicTo(s * 0.1, s * 0.4, s * 0.45, s * 0.1, s * 0.92, s * 0.08);
    path.cubicTo(s * 0.9, s * 0.55, s * 0.6, s * 0.9, s * 0.12, s * 0.88);
    return path;
}

// fillPath sets no pen, so the shape gets no outline.
void Fill(QPainter& P, const QPainterPath& Path, QColor Ink)
{
    P.fillPath(Path, Ink);
}

// Dots of varied size and strength inside a disc: chalk and spray.
void Speckle(QPainter& P, double Side, QColor Ink, std::uint32_t Seed, int Count, double Dot)
{
    // A fixed seed for each painter gives the same dots on every run. The count scales with Side,
    // so the list picture has fewer dots than the tip. The square root of the distance draw moves
    // dots toward the rim, so they spread by area instead of crowding the centre.
    TNoise noise(Seed);
    P.setPen(Qt::NoPen);
    for (int i = 0; i < Count; ++i) {
        const double a = noise.Unit() * 2 * std::numbers::pi, d = std::sqrt(noise.Unit()) * Side * 0.47;
        QColor c = Ink;
        c.setAlphaF(float(0.35 + 0.65 * noise.Unit()));
        P.setBrush(c);
        const double r = Dot * (0.4 + noise.Unit());
        P.drawEllipse(QPointF(Side / 2 + std::cos(a) * d, Side / 2 + std::sin(a) * d), r, r);
    }
}

// Keyed by the picture's base name from the table; the map is built once, on the first call.
const std::map<QString, TPaintTip>& TipPainters()
{
    static const std::map<QString, TPaintTip> painters = {
        {QStringLiteral("round-hard"),
         [](QPainter& P, double S, QColor Ink) {
             QPainterPath disc;
             disc.addEllipse(QRectF(0, 0, S, S));
             Fill(P, disc, Ink);
         }},
        {QStringLiteral("round-soft"),
         [](QPainter& P, double S, QColor Ink) {
             // Full paint to half the radius, then fading out.
             QRadialGradient g(QPointF(S / 2, S / 2), S / 2);
             // On the RGB32 tip the fading ink blends into the white ground. In the list picture
             // it fades to transparency.
             QColor clear = Ink;
             clear.setAlpha(0);
             g.setColorAt(0, Ink);
             g.setColorAt(0.5, Ink);
             g.setColorAt(1, clear);
             P.setPen(Qt::NoPen);
             P.setBrush(g);
             P.drawEllipse(QRectF(0, 0, S, S));
         }},
        {QStringLiteral("square"),
         [](QPainter& P, double S, QColor Ink) { P.fillRect(QRectF(S * 0.06, S * 0.06, S * 0.88, S * 0.88), Ink); }},
        {QStringLiteral("calligraphy"),
         [](QPainter& P, double S, QColor Ink) {
             // A flat nib held at 45 degrees.
             P.save();
             // Centred and turned, the ellipse is S long and 0.18 S thick; restore undoes the
             // translation and rotation.
             P.translate(S / 2, S / 2);
             P.rotate(-45);
             QPainterPath nib;
             nib.addEllipse(QRectF(-S / 2, -S * 0.09, S, S * 0.18));
             Fill(P, nib, Ink);
             P.restore();
         }},
        {QStringLiteral("chalk"), [](QPainter& P, double S, QColor Ink) { Speckle(P, S, Ink, 5, int(S * 9), S / 40); }},
        {QStringLiteral("spray"), [](QPainter& P, double S, QColor Ink) { Speckle(P, S, Ink, 7, int(S * 1.5), S / 60); }},
        {QStringLiteral("star"), [](QPainter& P, double S, QColor Ink) { Fill(P, StarPath(QPointF(S / 2, S / 2), S * 0.48, 5, 0.45), Ink); }},
        {QStringLiteral("sparkle"), [](QPainter& P, double S, QColor Ink) { Fill(P, StarPath(QPointF(S / 2, S / 2), S * 0.48, 4, 0.18), Ink); }},
        {QStringLiteral("heart"), [](QPainter& P, double S, QColor Ink) { Fill(P, HeartPath(QRectF(0, 0, S, S)), Ink); }},
        {QStringLiteral("leaf"), [](QPainter& P, double S, QColor Ink) { Fill(P, LeafPath(S), Ink); }},
    };
    return painters;
}

QImage Tip(const TPaintTip& Paint)
{
    // RGB32 has no alpha. Every tip is black on white, with anti-aliased edges in greys.
    QImage tip(TipSide, TipSide, QImage::Format_RGB32);
    tip.fill(Qt::white);
    QPainter p(&tip);
    p.setRenderHint(QPainter::Antialiasing);
    Paint(p, TipSide, Qt::black);
    return tip;
}

QImage ListPicture(const TPaintTip& Paint)
{
    // The painter is moved 2 pixels in, so a shape filling its side stays 2 pixels from each
    // border.
    QImage picture = NewPicture(ListSide, ListSide);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(2, 2);
    Paint(p, ListSide - 4, QColor(48, 48, 48));
    return picture;
}

} // namespace

void DrawBrushes(const QDir& Out)
{
    // An unknown name throws and stops the run; tips already saved stay. A row "round-soft.png"
    // writes that tip and "round-soft-2.png".
    for (const QString& picture : PicturesOfTable(Out)) {
        const QString name = QFileInfo(picture).completeBaseName();
        const auto painter = TipPainters().find(name);
        if (painter == TipPainters().end())
            throw std::runtime_error("no brush tip named " + name.toStdString());
        SavePicture(Tip(painter->second), Out, picture);
        SavePicture(ListPicture(painter->second), Out, name + QStringLiteral("-2.png"));
    }
}

} // namespace media

// The overlays of the scene effects. Each is laid over the whole photo,
// stretched to its size, with the blend mode its effect names: "Screen" for
// sunny, droplet, heart and snow (black leaves the photo as it is), "Reflect"
// for sunshine (a mid-tone ground keeps the mid tones) and "Soft Light" for
// star (dark blue tints and darkens, the stars lighten).

#include "MediaDraw.h"
#include "MediaPackages.h"
#include "Noise.h"
#include "Shapes.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <cmath>
#include <numbers>

namespace media {

namespace {

constexpr int W = 960;
constexpr int H = 720;

QImage BlackGround()
{
    QImage picture(W, H, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

void Glow(QPainter& P, QPointF Centre, double Radius, QColor Core, double Falloff = 1.0)
{
    QRadialGradient g(Centre, Radius);
    QColor edge = Core;
    edge.setAlpha(0);
    QColor mid = Core;
    mid.setAlphaF(Core.alphaF() * 0.35 * Falloff);
    g.setColorAt(0, Core);
    g.setColorAt(0.35, mid);
    g.setColorAt(1, edge);
    P.setPen(Qt::NoPen);
    P.setBrush(g);
    P.drawEllipse(Centre, Radius, Radius);
}

// Soft wedges fanning out from Origin.
void Rays(QPainter& P, QPointF Origin, int Count, double Length, QColor Colour, TNoise& Noise)
{
    for (int i = 0; i < Count; ++i) {
        const double angle = 2 * std::numbers::pi * (i + Noise.Unit() * 0.6) / Count;
        const double half = 0.012 + 0.02 * Noise.Unit();
        const double len = Length * (0.55 + 0.45 * Noise.Unit());
        QPainterPath wedge(Origin);
        wedge.lineTo(Origin + QPointF(std::cos(angle - half), std::sin(angle - half)) * len);
        wedge.lineTo(Origin + QPointF(std::cos(angle + half), std::sin(angle + half)) * len);
        wedge.closeSubpath();
        QRadialGradient g(Origin, len);
        QColor c = Colour;
        g.setColorAt(0, c);
        c.setAlpha(0);
        g.setColorAt(1, c);
        P.fillPath(wedge, g);
    }
}

QImage Sunshine()
{
    // Warm tones everywhere, rising to a bright sun at the top left.
    QImage picture(W, H, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, W, H);
    // Under "Reflect" a channel keeps its value where ground = 255 - value:
    // these keep the blue of a sky and warm everything else a little.
    ground.setColorAt(0, QColor(214, 164, 88));
    ground.setColorAt(0.5, QColor(160, 108, 48));
    ground.setColorAt(1, QColor(136, 88, 38));
    p.fillRect(picture.rect(), ground);
    const QPointF sun(W * 0.14, H * 0.1);
    TNoise noise(11);
    Rays(p, sun, 28, W * 1.1, QColor(255, 226, 160, 70), noise);
    Glow(p, sun, W * 0.55, QColor(255, 214, 140, 170));
    Glow(p, sun, W * 0.16, QColor(255, 246, 220, 255));
    return picture;
}

QImage Sunny()
{
    // A sun just outside the top right corner, its rays and a lens flare.
    QImage picture = BlackGround();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF sun(W * 0.86, H * 0.08);
    TNoise noise(23);
    Rays(p, sun, 36, W * 0.95, QColor(255, 222, 150, 60), noise);
    Glow(p, sun, W * 0.5, QColor(255, 200, 110, 150));
    Glow(p, sun, W * 0.14, QColor(255, 250, 230, 255));
    // Flare discs along the line through the centre.
    const QPointF centre(W / 2.0, H / 2.0);
    const struct { double At, Radius; QColor Colour; } discs[] = {
        {0.45, 26, QColor(120, 255, 160, 60)}, {0.8, 54, QColor(90, 160, 255, 45)},
        {1.2, 18, QColor(255, 180, 90, 80)},   {1.45, 80, QColor(160, 120, 255, 35)},
        {1.75, 36, QColor(255, 230, 120, 55)},
    };
    for (const auto& d : discs) {
        const QPointF at = sun + (centre - sun) * d.At;
        QRadialGradient g(at, d.Radius);
        QColor c = d.Colour;
        g.setColorAt(0, c);
        g.setColorAt(0.8, c);
        c.setAlpha(0);
        g.setColorAt(1, c);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(at, d.Radius, d.Radius);
    }
    return picture;
}

void Droplet(QPainter& P, QPointF At, double R)
{
    // A lens of water: a faint body, a brighter lower rim and a highlight.
    QRadialGradient body(At + QPointF(0, R * 0.25), R);
    body.setColorAt(0, QColor(20, 28, 36));
    body.setColorAt(0.8, QColor(40, 56, 70));
    body.setColorAt(0.95, QColor(150, 175, 195));
    body.setColorAt(1, QColor(0, 0, 0));
    P.setPen(Qt::NoPen);
    P.setBrush(body);
    P.drawEllipse(At, R, R * 1.05);
    QRadialGradient spot(At + QPointF(-R * 0.35, -R * 0.4), R * 0.35);
    spot.setColorAt(0, QColor(255, 255, 255));
    spot.setColorAt(1, QColor(255, 255, 255, 0));
    P.setBrush(spot);
    P.drawEllipse(At + QPointF(-R * 0.35, -R * 0.4), R * 0.35, R * 0.3);
}

QImage Droplets()
{
    QImage picture = BlackGround();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    TNoise noise(37);
    for (int i = 0; i < 170; ++i) {
        const double r = 3 + std::pow(noise.Unit(), 3) * 30;
        Droplet(p, QPointF(noise.Unit() * W, noise.Unit() * H), r);
    }
    return picture;
}

QImage Hearts()
{
    // Soft pink hearts, more of them towards the edges so a face in the
    // middle stays clear.
    QImage picture = BlackGround();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    TNoise noise(41);
    for (int placed = 0; placed < 70;) {
        const QPointF at(noise.Unit() * W, noise.Unit() * H);
        const double dx = (at.x() - W / 2.0) / (W / 2.0), dy = (at.y() - H / 2.0) / (H / 2.0);
        if (dx * dx + dy * dy < 0.35 + 0.4 * noise.Unit())
            continue;
        ++placed;
        const double size = 16 + std::pow(noise.Unit(), 2) * 90;
        const int hue = 335 + int(noise.Unit() * 30);
        QColor c = QColor::fromHsv(hue % 360, 170 + int(noise.Unit() * 85), 255, 120 + int(noise.Unit() * 135));
        const QPainterPath heart = HeartPath(QRectF(at.x() - size / 2, at.y() - size / 2, size, size));
        QRadialGradient fill(at, size * 0.6);
        QColor light = c.lighter(130);
        fill.setColorAt(0, light);
        fill.setColorAt(1, c);
        p.fillPath(heart, fill);
        QColor rim = c;
        rim.setAlpha(std::min(255, c.alpha() + 60));
        p.strokePath(heart, QPen(rim, std::max(1.0, size / 30)));
    }
    return picture;
}

void Flake(QPainter& P, QPointF At, double R, double Angle)
{
    P.save();
    P.translate(At);
    P.rotate(Angle);
    P.setPen(QPen(QColor(255, 255, 255, 230), std::max(1.0, R / 9), Qt::SolidLine, Qt::RoundCap));
    for (int arm = 0; arm < 6; ++arm) {
        P.drawLine(QPointF(0, 0), QPointF(0, -R));
        P.drawLine(QPointF(0, -R * 0.55), QPointF(-R * 0.25, -R * 0.78));
        P.drawLine(QPointF(0, -R * 0.55), QPointF(R * 0.25, -R * 0.78));
        P.rotate(60);
    }
    P.restore();
}

QImage Snow()
{
    QImage picture = BlackGround();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    TNoise noise(53);
    for (int i = 0; i < 600; ++i) {
        const double r = 1 + std::pow(noise.Unit(), 4) * 9;
        const QPointF at(noise.Unit() * W, noise.Unit() * H);
        Glow(p, at, r * 1.8, QColor(255, 255, 255, 120 + int(noise.Unit() * 135)), 2.0);
    }
    for (int i = 0; i < 26; ++i)
        Flake(p, QPointF(noise.Unit() * W, noise.Unit() * H), 8 + noise.Unit() * 20, noise.Unit() * 60);
    return picture;
}

void Sparkle(QPainter& P, QPointF At, double R)
{
    Glow(P, At, R * 2.5, QColor(255, 255, 255, 200), 2.0);
    // Four thin rays.
    P.fillPath(StarPath(At, R * 3, 4, 0.085), QColor(255, 255, 255, 230));
}

QImage Stars()
{
    // A night sky: deep blue at the top, violet towards the ground, a pale
    // band across it and stars of every size.
    QImage picture(W, H, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(14, 24, 70));
    sky.setColorAt(0.6, QColor(48, 46, 120));
    sky.setColorAt(1, QColor(110, 70, 130));
    p.fillRect(picture.rect(), sky);
    TNoise noise(67);
    p.save();
    p.translate(W / 2.0, H / 2.0);
    p.rotate(-28);
    for (int i = 0; i < 60; ++i)
        Glow(p, QPointF((noise.Unit() - 0.5) * W * 1.4, (noise.Unit() - 0.5) * H * 0.22), 40 + noise.Unit() * 60,
             QColor(150, 150, 210, 40));
    p.restore();
    for (int i = 0; i < 700; ++i) {
        const double r = 0.5 + std::pow(noise.Unit(), 6) * 2.5;
        Glow(p, QPointF(noise.Unit() * W, noise.Unit() * H), r * 2, QColor(255, 255, 255, 140 + int(noise.Unit() * 115)),
             2.0);
    }
    for (int i = 0; i < 9; ++i)
        Sparkle(p, QPointF(noise.Unit() * W, noise.Unit() * H * 0.75), 3 + noise.Unit() * 4);
    return picture;
}

} // namespace

void DrawEffects(const QDir& Out)
{
    SavePicture(Sunshine(), Out, QStringLiteral("sunshine.jpg"));
    SavePicture(Sunny(), Out, QStringLiteral("sunny.jpg"));
    SavePicture(Droplets(), Out, QStringLiteral("droplet.jpg"));
    SavePicture(Hearts(), Out, QStringLiteral("heart.jpg"));
    SavePicture(Snow(), Out, QStringLiteral("snow.jpg"));
    SavePicture(Stars(), Out, QStringLiteral("star.jpg"));
}

} // namespace media

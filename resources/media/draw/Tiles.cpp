/*
 * Draws the named seamless tiles that DrawTile looks up in its table. Tiles are kept seamless in
 * two ways: Shaded computes each pixel from u and v in 0..1 with functions whose periods divide
 * the tile, and Wrapped repeats painted shapes at the eight neighbouring offsets so a part
 * crossing an edge comes back in on the other side. The noisy tiles take their randomness from
 * TTileNoise and TNoise with literal seeds, and each samples TTileNoise across a whole number of
 * its periods, so every run gives the same seamless pixels.
 */
#include "Tiles.h"

#include "Noise.h"
#include "Shapes.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

namespace media {

namespace {

QColor Mix(QColor A, QColor B, double T)
{
    // T is clamped, so a weight outside 0..1 gives one of the end colours rather than a colour
    // past it. The result is always opaque, because no alpha is passed.
    T = std::clamp(T, 0.0, 1.0);
    return QColor::fromRgbF(float(A.redF() + (B.redF() - A.redF()) * T), float(A.greenF() + (B.greenF() - A.greenF()) * T),
                            float(A.blueF() + (B.blueF() - A.blueF()) * T));
}

// A tile whose every pixel is Shade(u, v), u and v running 0..1 across it.
QImage Shaded(int Size, const std::function<QColor(double, double)>& Shade)
{
    QImage tile(Size, Size, QImage::Format_RGB32);
    for (int y = 0; y < Size; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        // u and v are x / Size and y / Size, so they reach (Size - 1) / Size but never 1; u = 1
        // would be the next tile's first column.
        for (int x = 0; x < Size; ++x)
            line[x] = Shade(double(x) / Size, double(y) / Size).rgb();
    }
    return tile;
}

// Draws Paint at the tile and at its eight neighbours' places, so whatever
// crosses an edge comes back in on the other side.
void Wrapped(QPainter& P, int Size, const std::function<void(QPainter&)>& Paint)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            P.save();
            P.translate(dx * Size, dy * Size);
            Paint(P);
            P.restore();
        }
}

QImage Checker(int Size)
{
    QImage tile(Size, Size, QImage::Format_RGB32);
    tile.fill(QColor(250, 250, 250));
    QPainter p(&tile);
    // cell is Size / 8 rounded down: Size 256 gives 32-pixel cells, while with Size 100 the cells
    // cover 96 pixels and the last 4 stay light.
    const int cell = Size / 8;
    for (int y = 0; y < 8; ++y)
        for (int x = (y % 2); x < 8; x += 2)
            p.fillRect(x * cell, y * cell, cell, cell, QColor(222, 226, 232));
    return tile;
}

QImage Graph(int Size)
{
    QImage tile(Size, Size, QImage::Format_RGB32);
    tile.fill(QColor(252, 253, 255));
    QPainter p(&tile);
    const int cell = Size / 8;
    for (int i = 0; i < 8; ++i) {
        const QColor c = i % 4 == 0 ? QColor(150, 186, 226) : QColor(208, 224, 244);
        p.fillRect(i * cell, 0, 1, Size, c);
        p.fillRect(0, i * cell, Size, 1, c);
    }
    return tile;
}

QImage Dots(int Size)
{
    QImage tile(Size, Size, QImage::Format_RGB32);
    tile.fill(QColor(255, 244, 236));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double r = Size / 10.0;
    // Pink dots on one diagonal and green ones on the other, each at a quarter point of the tile.
    Wrapped(p, Size, [&](QPainter& q) {
        q.setBrush(QColor(246, 170, 160));
        q.drawEllipse(QPointF(Size / 4.0, Size / 4.0), r, r);
        q.drawEllipse(QPointF(Size * 3 / 4.0, Size * 3 / 4.0), r, r);
        q.setBrush(QColor(150, 206, 200));
        q.drawEllipse(QPointF(Size * 3 / 4.0, Size / 4.0), r, r);
        q.drawEllipse(QPointF(Size / 4.0, Size * 3 / 4.0), r, r);
    });
    return tile;
}

QImage Stripes(int Size)
{
    // Four diagonal bands per tile: the period divides the tile both ways.
    return Shaded(Size, [](double u, double v) {
        // (u + v) * 4 gives four diagonal bands; u = 0.1, v = 0.05 gives t = 0.6, which picks the
        // darker colour.
        const double t = std::fmod((u + v) * 4, 1.0);
        return t < 0.5 ? QColor(232, 240, 250) : QColor(206, 222, 242);
    });
}

QImage Waves(int Size)
{
    return Shaded(Size, [](double u, double v) {
        // Four bands down v, each bent by up to 0.18 of a band by a sine with two periods across
        // u; both periods divide the tile.
        const double wave = v * 4 + 0.18 * std::sin(u * 2 * std::numbers::pi * 2);
        const double t = 0.5 + 0.5 * std::cos(wave * 2 * std::numbers::pi);
        // pow(t, 6) keeps the crests narrow, so they show as thin lines of the deeper blue on the
        // pale one.
        return Mix(QColor(212, 236, 246), QColor(120, 186, 220), std::pow(t, 6));
    });
}

QImage Diamonds(int Size)
{
    QImage tile(Size, Size, QImage::Format_RGB32);
    tile.fill(QColor(64, 84, 120));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = Size / 2.0;
    QPainterPath diamond;
    // The diamond touches the midpoints of the four edges, so its corners meet those of the
    // neighbouring tiles.
    diamond.moveTo(h, 0);
    diamond.lineTo(Size, h);
    diamond.lineTo(h, Size);
    diamond.lineTo(0, h);
    diamond.closeSubpath();
    p.fillPath(diamond, QColor(92, 118, 164));
    // Thin crossing lines of the knitted pattern.
    p.setPen(QPen(QColor(226, 196, 120), 1.2, Qt::DashLine));
    // Both diagonals, repeated at the neighbours' offsets so the dashes through the corners
    // continue across tiles.
    Wrapped(p, Size, [&](QPainter& q) {
        q.drawLine(QPointF(0, 0), QPointF(Size, Size));
        q.drawLine(QPointF(Size, 0), QPointF(0, Size));
    });
    return tile;
}

QImage Bricks(int Size)
{
    // grain's period 8 matches the u * 8 sampling below, so the noise repeats exactly once across
    // the tile.
    const TTileNoise grain(7, 8, 4);
    TNoise tint(9);
    double shade[4][2];
    // Eight shades, one for each brick: four rows of two bricks.
    for (auto& row : shade)
        for (double& s : row)
            s = tint.Unit();
    return Shaded(Size, [&](double u, double v) {
        // min keeps row within 0..3 even if v reaches 1.
        const int row = std::min(3, int(v * 4));
        // Odd rows shift by a quarter of the tile, which is half a brick, and fmod wraps the
        // shifted bricks round. On row 1, u = 0.9 gives 1.15, then 0.15, then bu = 0.3, which is
        // brick 0.
        const double shift = row % 2 ? 0.25 : 0.0;
        const double bu = std::fmod(u + shift, 1.0) * 2; // two bricks a row
        const int brick = std::min(1, int(bu));
        const double inRow = v * 4 - row, inBrick = bu - brick;
        const double mortar = 0.06;
        const double n = grain.At(u * 8, v * 8);
        // The mortar is the top 6% of each row plus the first 3% of each brick's width.
        if (inRow < mortar || inBrick < mortar / 2)
            return Mix(QColor(196, 190, 180), QColor(170, 164, 156), n);
        const QColor base = Mix(QColor(170, 84, 60), QColor(196, 112, 78), shade[row][brick]);
        return Mix(base.darker(125), base.lighter(112), n);
    });
}

QImage Wood(int Size)
{
    // Planks' grain runs along u: bands in v, gently bent, with fine fibres.
    const TTileNoise warp(21, 2, 3);
    const TTileNoise fibre(22, 4, 3);
    return Shaded(Size, [&](double u, double v) {
        // Five bands down v, bent by up to 1.2 band widths by warp, which is sampled over exactly
        // one period of 2.
        const double ring = v * 5 + warp.At(u * 2, v * 2) * 1.2;
        const double t = std::pow(0.5 + 0.5 * std::sin(ring * 2 * std::numbers::pi), 3);
        // fibre covers 4 units across and 32 down, which is one period along u and eight along v,
        // so it changes faster down the tile and its streaks stretch along u.
        const double f = fibre.At(u * 4, v * 32);
        return Mix(Mix(QColor(196, 142, 88), QColor(142, 90, 50), t), QColor(120, 76, 42), 0.3 * f);
    });
}

QImage Paper(int Size)
{
    const TTileNoise fibre(31, 16, 4);
    return Shaded(Size, [&](double u, double v) {
        return Mix(QColor(238, 230, 212), QColor(250, 246, 236), fibre.At(u * 16, v * 16));
    });
}

QImage Weave(int Size, QColor Warp, QColor Weft, std::uint32_t Seed)
{
    // The noise period of 32 matches the 32 threads, so x and y each span exactly one period.
    const TTileNoise noise(Seed, 32, 2);
    const int threads = 32;
    return Shaded(Size, [&](double u, double v) {
        const double x = u * threads, y = v * threads;
        // Cells alternate between warp and weft on top, which makes a plain weave. across rises
        // from 0 at a thread's edges to 1 at its middle, so each thread looks round.
        const bool over = (int(x) + int(y)) % 2 == 0;
        const double across = over ? std::sin((x - std::floor(x)) * std::numbers::pi) : std::sin((y - std::floor(y)) * std::numbers::pi);
        const QColor thread = over ? Warp : Weft;
        return Mix(thread.darker(130), thread, 0.45 + 0.4 * across + 0.15 * noise.At(x, y));
    });
}

QImage Linen(int Size)
{
    return Weave(Size, QColor(226, 218, 200), QColor(214, 204, 184), 41);
}

QImage Canvas(int Size)
{
    return Weave(Size, QColor(236, 232, 222), QColor(226, 220, 206), 43);
}

QImage Denim(int Size)
{
    // A twill: the weave steps one thread per row.
    const TTileNoise noise(47, 16, 3);
    const int threads = 32;
    return Shaded(Size, [&](double u, double v) {
        const double x = u * threads, y = v * threads;
        // The shade depends on (x + y) mod 4, so the ridges run diagonally and repeat every 4
        // threads. 32 is a multiple of 4, so they meet at the seam.
        const double diagonal = std::fmod(x + y, 4.0) / 4.0;
        const double ridge = 0.5 + 0.5 * std::sin(diagonal * 2 * std::numbers::pi);
        const QColor blue = Mix(QColor(38, 62, 112), QColor(84, 112, 164), ridge);
        // The noise spans 16 units, one period of 16; cubing it keeps the pale flecks rare.
        return Mix(blue, QColor(200, 210, 226), 0.25 * std::pow(noise.At(x / 2, y / 2), 3));
    });
}

QImage Marble(int Size)
{
    const TTileNoise turbulence(53, 4, 5);
    return Shaded(Size, [&](double u, double v) {
        // The veins follow u + v with two periods across the tile, displaced by turbulence times
        // 9. pow(1 - |vein|, 8) keeps only the areas near the sine's zero crossings, which become
        // thin dark veins.
        const double vein = std::sin((u + v) * 2 * std::numbers::pi * 2 + turbulence.At(u * 4, v * 4) * 9);
        const double t = std::pow(1 - std::abs(vein), 8);
        return Mix(QColor(242, 240, 236), QColor(122, 126, 136), t);
    });
}

QImage Metal(int Size)
{
    // Brushed: fine streaks along u, smooth across.
    const TTileNoise streak(61, 4, 5);
    return Shaded(Size, [&](double u, double v) {
        // v * 64 / 4 spans 16 units down, four periods of streak's 4, against 4 units along u. The
        // values therefore change much faster in v, and the streaks run along u.
        const double s = streak.At(u * 4, v * 64 / 4.0);
        return Mix(QColor(150, 156, 164), QColor(216, 220, 226), 0.25 + 0.75 * s);
    });
}

QImage Stone(int Size)
{
    const TTileNoise body(71, 8, 5);
    TNoise speck(73);
    QImage tile = Shaded(Size, [&](double u, double v) {
        return Mix(QColor(112, 112, 108), QColor(176, 172, 164), body.At(u * 8, v * 8));
    });
    // One speck per 40 pixels, so Size 256 gives 1638. Each speck takes three draws, for x, y and
    // colour in that order, and the picture depends on that order.
    for (int i = 0; i < Size * Size / 40; ++i) {
        const int x = int(speck.Unit() * Size), y = int(speck.Unit() * Size);
        tile.setPixelColor(x, y, speck.Unit() < 0.5 ? QColor(70, 70, 68) : QColor(214, 212, 206));
    }
    return tile;
}

QImage Cork(int Size)
{
    const TTileNoise body(81, 16, 3);
    TNoise speck(83);
    QImage tile = Shaded(Size, [&](double u, double v) {
        return Mix(QColor(176, 126, 76), QColor(212, 164, 108), body.At(u * 16, v * 16));
    });
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    std::vector<std::pair<QPointF, double>> grains;
    // One grain per 90 pixels, with radii from 0.6 to 2.2. Grains near an edge spill over, and
    // Wrapped brings that part back in on the opposite side.
    for (int i = 0; i < Size * Size / 90; ++i)
        grains.push_back({QPointF(speck.Unit() * Size, speck.Unit() * Size), 0.6 + speck.Unit() * 1.6});
    Wrapped(p, Size, [&](QPainter& q) {
        q.setBrush(QColor(122, 80, 44, 170));
        for (const auto& [at, r] : grains)
            q.drawEllipse(at, r, r);
    });
    return tile;
}

QImage Stars(int Size)
{
    QImage tile(Size, Size, QImage::Format_RGB32);
    tile.fill(QColor(30, 44, 86));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    Wrapped(p, Size, [&](QPainter& q) {
        // Four stars of decreasing size at fixed spots; Wrapped repeats them so that any star cut
        // by an edge reappears opposite.
        q.fillPath(StarPath(QPointF(Size * 0.25, Size * 0.25), Size * 0.12, 5, 0.42), QColor(250, 214, 110));
        q.fillPath(StarPath(QPointF(Size * 0.75, Size * 0.7), Size * 0.08, 5, 0.42), QColor(240, 240, 250));
        q.fillPath(StarPath(QPointF(Size * 0.8, Size * 0.18), Size * 0.04, 5, 0.42), QColor(200, 210, 240));
        q.fillPath(StarPath(QPointF(Size * 0.3, Size * 0.8), Size * 0.05, 5, 0.42), QColor(200, 210, 240));
    });
    return tile;
}

} // namespace

QImage DrawTile(const QString& Name, int Size)
{
    // The table is built once; at throws std::out_of_range for a name it does not hold.
    static const std::map<QString, QImage (*)(int)> tiles = {
        {QStringLiteral("checker"), Checker}, {QStringLiteral("graph"), Graph},   {QStringLiteral("dots"), Dots},
        {QStringLiteral("stripes"), Stripes}, {QStringLiteral("waves"), Waves},   {QStringLiteral("diamonds"), Diamonds},
        {QStringLiteral("stars"), Stars},     {QStringLiteral("paper"), Paper},   {QStringLiteral("linen"), Linen},
        {QStringLiteral("canvas"), Canvas},   {QStringLiteral("denim"), Denim},   {QStringLiteral("wood"), Wood},
        {QStringLiteral("bricks"), Bricks},   {QStringLiteral("marble"), Marble}, {QStringLiteral("stone"), Stone},
        {QStringLiteral("metal"), Metal},     {QStringLiteral("cork"), Cork},
    };
    return tiles.at(Name)(Size);
}

} // namespace media

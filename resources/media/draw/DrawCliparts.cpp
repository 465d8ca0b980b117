// Cliparts.dat: the clip-art the gallery fills its first categories with,
// as <n>/<name>.png of its clip-art folder: arrows (0), marks, callouts and
// stars (1), and numbered badges (2), the subfolders of the gallery's
// default clip-art list. Flat colours with a soft shadow on a
// transparent ground, all 128 x 128.

#include "MediaDraw.h"
#include "MediaPackages.h"
#include "Shapes.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <tuple>

namespace media {

namespace {

// Each clip-art is drawn on a square of this side.
constexpr int Side = 128;
constexpr double Pi = 3.14159265358979323846;

// Shared palette: each shape takes one of these flat colours, and Ink and White serve for glyphs
// and strokes drawn over it.
const QColor Blue(45, 125, 210), Red(228, 87, 46), Green(59, 178, 115), Amber(242, 177, 52), Purple(125, 91, 166),
    Ink(51, 57, 63), White(255, 255, 255);

// Fills Shape in Color over a soft shadow, with a thin darker rim.
void Flat(QPainter& P, const QPainterPath& Shape, const QColor& Color)
{
    // Three copies of the shape are offset by (2.4, 3.6), (1.6, 2.4) and (0.8, 1.2), each at alpha
    // 18. They overlap, so the shadow is darkest next to the shape and fades outward. They are
    // drawn first so the shape covers them. Save and restore keep the caller's pen and brush.
    P.save();
    P.setPen(Qt::NoPen);
    for (int i = 3; i >= 1; --i) {
        P.setBrush(QColor(0, 0, 0, 18));
        P.drawPath(QTransform::fromTranslate(i * 0.8, i * 1.2).map(Shape));
    }
    P.setBrush(Color);
    // Half of the 2-pixel rim lies outside the shape; darker(125) divides the colour's value by
    // 1.25.
    P.setPen(QPen(Color.darker(125), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.drawPath(Shape);
    P.restore();
}

// A block arrow pointing right, turned by Degrees (counter-clockwise).
QPainterPath BlockArrow(double Degrees)
{
    // The polygon spans x -46 to 50 and y -38 to 38 around the origin, so after moving it to the
    // centre it stays inside 128 at any angle. Qt's y axis points down, so rotate(-Degrees) turns
    // counter-clockwise on screen: 90 points up, 270 down.
    QPainterPath Arrow;
    Arrow.addPolygon(QPolygonF({QPointF(-46, -16), QPointF(6, -16), QPointF(6, -38), QPointF(50, 0), QPointF(6, 38),
                                QPointF(6, 16), QPointF(-46, 16)}));
    Arrow.closeSubpath();
    return QTransform().translate(Side / 2.0, Side / 2.0).rotate(-Degrees).map(Arrow);
}

// A line Width wide along Path, with an arrow head at its end.
QPainterPath LineArrow(const QPainterPath& Path, double Width, double Head)
{
    // The stroker turns the resampled shaft into a filled outline of the given width, with round
    // ends and bends.
    QPainterPathStroker Stroker;
    Stroker.setWidth(Width);
    Stroker.setCapStyle(Qt::RoundCap);
    Stroker.setJoinStyle(Qt::RoundJoin);
    // Stop the line under the head so the tip stays sharp.
    const double Length = Path.length();
    QPainterPath Shaft;
    const int Steps = 64;
    for (int i = 0; i <= Steps; ++i) {
        // The shaft is Path walked in 64 straight steps up to Length minus 0.6 Head. With Head 34
        // it stops 20.4 short of the end, inside the head, which reaches back 34.
        const QPointF Point = Path.pointAtPercent(Path.percentAtLength((Length - Head * 0.6) * i / Steps));
        i == 0 ? Shaft.moveTo(Point) : Shaft.lineTo(Point);
    }
    QPainterPath Result = Stroker.createStroke(Shaft);
    const QPointF Tip = Path.pointAtPercent(1);
    const double Angle = Path.angleAtPercent(1);
    QPainterPath HeadPath;
    // The head's tip is at the origin, with its base Head behind and 0.62 Head to each side. It is
    // turned by the path's end angle (Qt angles run counter-clockwise, hence the minus) and moved
    // to the end point.
    HeadPath.addPolygon(QPolygonF({QPointF(0, 0), QPointF(-Head, -Head * 0.62), QPointF(-Head, Head * 0.62)}));
    HeadPath.closeSubpath();
    Result = Result.united(QTransform().translate(Tip.x(), Tip.y()).rotate(-Angle).map(HeadPath));
    // Simplifying merges shaft and head into one outline, so Flat's rim does not trace the overlap
    // inside.
    return Result.simplified();
}

// The default radius 52 spans 12 to 116, leaving room for the shadow and rim.
QPainterPath Circle(double Radius = 52)
{
    QPainterPath C;
    C.addEllipse(QPointF(Side / 2.0, Side / 2.0), Radius, Radius);
    return C;
}

// By default the star sits 4 pixels below the centre. The inner radius is passed as a fraction of
// the outer, for example 24 / 58.
QPainterPath Star(int Points, double Outer, double Inner, QPointF Centre = {Side / 2.0, Side / 2.0 + 4})
{
    return StarPath(Centre, Outer, Points, Inner / Outer);
}

// White strokes over a badge: a tick, a cross, ...
void Strokes(QPainter& P, const QPainterPath& Path, double Width, const QColor& Color = White)
{
    P.save();
    P.setBrush(Qt::NoBrush);
    P.setPen(QPen(Color, Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.drawPath(Path);
    P.restore();
}

// The text is laid out at the origin and then moved by its own bounding box, so the ink of the
// glyph is centred, not the font's line box. QFont falls back to another family when the named one
// is missing.
void Glyph(QPainter& P, const QString& Text, double Size, const QColor& Color, QPointF Centre = {Side / 2.0, Side / 2.0})
{
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setBold(true);
    Font.setPixelSize(int(Size));
    QPainterPath Path;
    Path.addText(0, 0, Font, Text);
    const QRectF Box = Path.boundingRect();
    P.save();
    P.setPen(Qt::NoPen);
    P.setBrush(Color);
    P.drawPath(QTransform::fromTranslate(Centre.x() - Box.center().x(), Centre.y() - Box.center().y()).map(Path));
    P.restore();
}

// The first point starts the path and the rest join it with lines; the path is left open for
// stroking.
QPainterPath Polyline(std::initializer_list<QPointF> Points)
{
    QPainterPath Path;
    bool First = true;
    for (const QPointF& Point : Points) {
        First ? Path.moveTo(Point) : Path.lineTo(Point);
        First = false;
    }
    return Path;
}

QPainterPath Bubble()
{
    QPainterPath B;
    // The body spans 12 to 116 across and 18 to 88 down. The tail starts inside it, so the union
    // is one outline.
    B.addRoundedRect(QRectF(12, 18, 104, 70), 22, 22);
    QPainterPath Tail;
    Tail.addPolygon(QPolygonF({QPointF(34, 80), QPointF(26, 112), QPointF(62, 84)}));
    return B.united(Tail).simplified();
}

QPainterPath Cloud()
{
    QPainterPath C;
    // Five large puffs make the cloud. Two small circles trail down to the left and stay separate
    // shapes after the union.
    for (const auto& [X, Y, R] : {std::tuple{40.0, 56.0, 24.0}, {64.0, 44.0, 28.0}, {90.0, 56.0, 24.0},
                                  {52.0, 74.0, 22.0}, {80.0, 74.0, 22.0}, {30.0, 104.0, 8.0}, {18.0, 118.0, 5.0}}) {
        QPainterPath Puff;
        Puff.addEllipse(QPointF(X, Y), R, R);
        C = C.united(Puff);
    }
    return C;
}

QPainterPath Pin()
{
    QPainterPath P;
    P.moveTo(64, 120);
    P.cubicTo(52, 96, 28, 76, 28, 50);
    // Going from the left point (28, 50), a sweep of -180 runs clockwise over the top of the
    // 72-wide circle to (100, 50).
    P.arcTo(QRectF(28, 14, 72, 72), 180, -180);
    P.cubicTo(100, 76, 76, 96, 64, 120);
    P.closeSubpath();
    QPainterPath Hole;
    Hole.addEllipse(QPointF(64, 50), 14, 14);
    // With the hole cut out, the ground shows through the pin's head.
    return P.subtracted(Hole);
}

QPainterPath Triangle()
{
    QPainterPath T;
    T.addPolygon(QPolygonF({QPointF(64, 14), QPointF(118, 110), QPointF(10, 110)}));
    T.closeSubpath();
    QPainterPathStroker Round;
    Round.setWidth(12);
    Round.setJoinStyle(Qt::RoundJoin);
    // Uniting the triangle with a 12-wide round-joined stroke of itself rounds the corners and
    // grows each side by 6.
    return T.united(Round.createStroke(T)).simplified();
}

// Folder is the subfolder the picture is saved to. A null Name makes the picture a numbered badge.
struct TClipart {
    int Folder;
    const char* Name;
    std::function<void(QPainter&)> Draw;
};

std::vector<TClipart> Cliparts()
{
    std::vector<TClipart> List = {
        {0, "arrow-right", [](QPainter& P) { Flat(P, BlockArrow(0), Blue); }},
        {0, "arrow-left", [](QPainter& P) { Flat(P, BlockArrow(180), Blue); }},
        {0, "arrow-up", [](QPainter& P) { Flat(P, BlockArrow(90), Green); }},
        {0, "arrow-down", [](QPainter& P) { Flat(P, BlockArrow(270), Red); }},
        {0, "arrow-diagonal", [](QPainter& P) { Flat(P, BlockArrow(45), Amber); }},
        {0, "arrow-curved",
         [](QPainter& P) {
             QPainterPath Path(QPointF(18, 104));
             Path.cubicTo(24, 40, 70, 26, 112, 34);
             Flat(P, LineArrow(Path, 14, 34), Red);
         }},
        {0, "arrow-turn-back",
         [](QPainter& P) {
             QPainterPath Path(QPointF(100, 110));
             Path.lineTo(100, 60);
             Path.arcTo(QRectF(40, 26, 60, 60), 0, 180);
             Path.lineTo(40, 84);
             Flat(P, LineArrow(Path, 14, 32), Green);
         }},
        {0, "arrow-both-ways",
         [](QPainter& P) {
             const QPainterPath Right = LineArrow(Polyline({QPointF(64, 64), QPointF(120, 64)}), 14, 32);
             // Translating by Side and mirroring x maps x to 128 - x. This turns the right half
             // about x = 64 into the left half.
             Flat(P, Right.united(QTransform().translate(Side, 0).scale(-1, 1).map(Right)).simplified(), Ink);
         }},
        {0, "arrow-thin", [](QPainter& P) { Flat(P, LineArrow(Polyline({QPointF(14, 114), QPointF(114, 14)}), 7, 30), Red); }},
        {0, "arrow-in-circle",
         [](QPainter& P) {
             Flat(P, Circle(), Blue);
             const QPainterPath Arrow = LineArrow(Polyline({QPointF(34, 64), QPointF(96, 64)}), 12, 30);
             // The arrow is drawn plain, without shadow or rim, so it reads as cut into the
             // circle.
             P.setPen(Qt::NoPen);
             P.setBrush(White);
             P.drawPath(Arrow);
         }},
        {1, "check",
         [](QPainter& P) {
             Flat(P, Circle(), Green);
             Strokes(P, Polyline({QPointF(38, 66), QPointF(56, 84), QPointF(92, 46)}), 13);
         }},
        {1, "cross",
         [](QPainter& P) {
             Flat(P, Circle(), Red);
             QPainterPath X = Polyline({QPointF(44, 44), QPointF(84, 84)});
             X.moveTo(84, 44);
             X.lineTo(44, 84);
             Strokes(P, X, 13);
         }},
        {1, "tick", [](QPainter& P) { Strokes(P, Polyline({QPointF(18, 68), QPointF(50, 100), QPointF(112, 26)}), 20, Green); }},
        {1, "x-mark",
         [](QPainter& P) {
             QPainterPath X = Polyline({QPointF(24, 24), QPointF(104, 104)});
             X.moveTo(104, 24);
             X.lineTo(24, 104);
             Strokes(P, X, 20, Red);
         }},
        {1, "warning",
         [](QPainter& P) {
             Flat(P, Triangle(), Amber);
             Glyph(P, QStringLiteral("!"), 62, Ink, {64, 78});
         }},
        {1, "question",
         [](QPainter& P) {
             Flat(P, Circle(), Purple);
             Glyph(P, QStringLiteral("?"), 70, White);
         }},
        {1, "info",
         [](QPainter& P) {
             Flat(P, Circle(), Blue);
             Glyph(P, QStringLiteral("i"), 70, White);
         }},
        {1, "speech-bubble",
         [](QPainter& P) {
             Flat(P, Bubble(), White);
             for (const double X : {42.0, 64.0, 86.0}) {
                 P.setPen(Qt::NoPen);
                 P.setBrush(Ink);
                 P.drawEllipse(QPointF(X, 53), 6, 6);
             }
         }},
        {1, "thought-bubble", [](QPainter& P) { Flat(P, Cloud(), White); }},
        {1, "pin", [](QPainter& P) { Flat(P, Pin(), Red); }},
        {1, "heart", [](QPainter& P) { Flat(P, HeartPath(QRectF(12, 18, 104, 96)), Red); }},
        {1, "star", [](QPainter& P) { Flat(P, Star(5, 58, 24), Amber); }},
        {1, "star-outline",
         [](QPainter& P) {
             Flat(P, Star(5, 58, 24).subtracted(Star(5, 40, 16.5)), Amber);
         }},
        {1, "star-burst",
         [](QPainter& P) {
             Flat(P, Star(12, 60, 44, {64, 64}), Red);
             Glyph(P, QStringLiteral("!"), 56, White, {64, 64});
         }},
        {1, "stars-rating",
         [](QPainter& P) {
             // Only the third star, at x 106, is grey: a two-of-three rating.
             for (const double X : {22.0, 64.0, 106.0})
                 Flat(P, Star(5, 22, 9, {X, 68}), X < 100 ? Amber : QColor(200, 204, 208));
         }},
    };
    // Ten badges, 1 to 10; "10" gets a smaller font so both digits fit the circle.
    for (int n = 1; n <= 10; ++n)
        List.push_back({2, nullptr, [n](QPainter& P) {
                            Flat(P, Circle(), Red);
                            P.setPen(Qt::NoPen);
                            P.setBrush(Qt::NoBrush);
                            // A half-transparent white ring of radius 44 sits 8 pixels inside the
                            // badge's edge.
                            Strokes(P, Circle(44), 3, QColor(255, 255, 255, 150));
                            Glyph(P, QString::number(n), n == 10 ? 50 : 62, White);
                        }});
    return List;
}

} // namespace

void DrawCliparts(const QDir& Out)
{
    // All three folders are created before drawing; a failure throws before any picture is
    // written.
    for (const int Folder : {0, 1, 2})
        if (!Out.mkpath(QString::number(Folder)))
            throw std::runtime_error("cannot create " + Out.filePath(QString::number(Folder)).toStdString());
    // Number counts only unnamed entries, so the badges become number-01 to number-10 in list
    // order.
    int Number = 0;
    for (const TClipart& C : Cliparts()) {
        QImage Image = NewPicture(Side, Side);
        QPainter P(&Image);
        P.setRenderHint(QPainter::Antialiasing);
        C.Draw(P);
        // Painting ends before the image is saved.
        P.end();
        const QString Name = C.Name ? QString::fromLatin1(C.Name) : QStringLiteral("number-%1").arg(++Number, 2, 10, QLatin1Char('0'));
        SavePicture(Image, QDir(Out.filePath(QString::number(C.Folder))), Name + QStringLiteral(".png"));
    }
}

} // namespace media

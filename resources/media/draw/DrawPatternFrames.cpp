// frame2.dat: pattern frames. Each row's block is a nested package of three
// layers, innermost first: a solid inner band, the pattern band (a small
// piece tiled over it or run along its edges) and a solid outer band. The
// pieces are drawn here; the preview is the frame drawn by the program's
// own frame code around a small landscape.

#include "FrameSample.h"
#include "MediaDraw.h"
#include "MediaPackages.h"
#include "Shapes.h"

#include "common/Color32.h"
#include "raster/KaPackages.h"
#include "raster/PatternFrame.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <functional>
#include <stdexcept>

namespace media {

namespace {

// Each preview is fitted and centred on a white box of this size.
constexpr int BoxWidth = 78;
constexpr int BoxHeight = 71;

using TPieceDraw = std::function<void(QPainter&, int Side)>;

// Folder is both the subfolder of the frame's files and the last cell of its row. Side is the
// piece's size and also the pattern layer's width. Canvas is passed as RGBA to the frame code.
struct TPatternFrame {
    const char16_t* Chinese;
    const char* English;
    QString Folder;
    int Side;          // the piece is Side x Side
    bool AlongEdges;   // else tiled
    TPieceDraw Draw;
    QColor Outer, Inner, Canvas;
    int OuterWidth, InnerWidth;
};

QImage Piece(int Side, const TPieceDraw& Draw)
{
    // The piece starts transparent, so the parts a piece leaves unpainted, such as the corners
    // around the pearl, stay see-through.
    QImage Image(Side, Side, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    Draw(P, Side);
    return Image;
}

// --- the pieces: for those run along the edges, the top is the outer side.

void Rope(QPainter& P, int S)
{
    P.fillRect(QRectF(0, 0, S, S), QColor(196, 150, 88));
    P.setPen(QPen(QColor(120, 82, 40), S * 0.14));
    // The strands start at k = -1, 0 and 1, half a side apart. A strand that leaves one edge
    // continues in the next piece; for example, k = -1 runs from (-S/2, S) to (0, 0).
    for (int k = -1; k <= 1; ++k)
        P.drawLine(QPointF(k * S * 0.5, S), QPointF(k * S * 0.5 + S * 0.5, 0));
    P.setPen(QPen(QColor(236, 204, 150, 200), S * 0.06));
    // A thinner, translucent highlight is offset 0.12 S from each strand.
    for (int k = -1; k <= 1; ++k)
        P.drawLine(QPointF(k * S * 0.5 + S * 0.12, S), QPointF(k * S * 0.5 + S * 0.62, 0));
}

void Film(QPainter& P, int S)
{
    P.fillRect(QRectF(0, 0, S, S), QColor(28, 28, 30));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(240, 240, 236));
    P.drawRoundedRect(QRectF(S * 0.3, S * 0.3, S * 0.4, S * 0.4), S * 0.08, S * 0.08);
}

void Pearls(QPainter& P, int S)
{
    // The gradient centre is set up and left of the middle, so the highlight sits at the top left.
    QRadialGradient Shine(S * 0.38, S * 0.38, S * 0.5);
    Shine.setColorAt(0, QColor(255, 255, 255));
    Shine.setColorAt(0.5, QColor(236, 228, 218));
    Shine.setColorAt(1, QColor(176, 162, 150));
    P.setPen(Qt::NoPen);
    P.setBrush(Shine);
    // The 1-pixel inset keeps the antialiased rim inside the piece.
    P.drawEllipse(QRectF(1, 1, S - 2, S - 2));
}

void Chevron(QPainter& P, int S)
{
    P.fillRect(QRectF(0, 0, S, S), QColor(34, 86, 140));
    // Flat caps make the stroke end square at the piece's edges.
    P.setPen(QPen(QColor(250, 214, 90), S * 0.16, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    P.drawPolyline(QPolygonF({QPointF(0, S * 0.7), QPointF(S * 0.5, S * 0.3), QPointF(S, S * 0.7)}));
}

void Checks(QPainter& P, int S)
{
    P.fillRect(QRectF(0, 0, S, S), QColor(250, 250, 250));
    // The two dark quarters sit on the diagonal, so tiling gives a checkerboard.
    P.fillRect(QRectF(0, 0, S / 2.0, S / 2.0), QColor(44, 44, 48));
    P.fillRect(QRectF(S / 2.0, S / 2.0, S / 2.0, S / 2.0), QColor(44, 44, 48));
}

void Dots(QPainter& P, int S)
{
    P.fillRect(QRectF(0, 0, S, S), QColor(232, 72, 96));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(255, 244, 246));
    // Dots at one quarter and three quarters on the diagonal form a staggered grid when tiled.
    P.drawEllipse(QPointF(S * 0.25, S * 0.25), S * 0.13, S * 0.13);
    P.drawEllipse(QPointF(S * 0.75, S * 0.75), S * 0.13, S * 0.13);
}

void Stripes(QPainter& P, int S)
{
    P.fillRect(QRectF(0, 0, S, S), QColor(255, 255, 255));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(214, 40, 48));
    // Two bands at 45 degrees that meet their neighbours across the edges.
    for (int k = -1; k <= 1; ++k)
        P.drawPolygon(QPolygonF({QPointF(k * S, S), QPointF(k * S + S * 0.5, S), QPointF(k * S + S * 1.5, 0),
                                 QPointF(k * S + S, 0)}));
}

void Hearts(QPainter& P, int S)
{
    P.fillRect(QRectF(0, 0, S, S), QColor(255, 236, 240));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(222, 56, 92));
    P.drawPath(HeartPath(QRectF(S * 0.18, S * 0.2, S * 0.64, S * 0.6)));
}

void Bricks(QPainter& P, int S)
{
    P.fillRect(QRectF(0, 0, S, S), QColor(226, 220, 208));
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(170, 74, 52));
    // The rows are half a side high with 1.5-pixel gaps. The lower row's two bricks are shifted by
    // half a side and cut by the edges, which staggers the bond across tiles.
    const double H = S / 2.0, G = 1.5;
    P.drawRect(QRectF(G / 2, G / 2, S - G, H - G));
    P.drawRect(QRectF(-S / 2.0 + G / 2, H + G / 2, S - G, H - G));
    P.drawRect(QRectF(S / 2.0 + G / 2, H + G / 2, S - G, H - G));
}

QString LayerRow(bool Solid, const QColor& Color, bool AlongEdges, int Width, bool Stereo, const QString& Piece)
{
    // The row always has 20 cells, and the cells not set stay empty. Cells 10 to 13 all get Width,
    // and cell 3 is empty for tiled layers.
    QStringList Cells(20);
    Cells[0] = QStringLiteral("-1");
    Cells[1] = Solid ? QStringLiteral("-1") : QStringLiteral("0");
    Cells[2] = QString::number(ka::Color32ToTableColor(Color.rgb()));
    Cells[3] = AlongEdges ? QStringLiteral("1") : QString();
    Cells[5] = Stereo ? QStringLiteral("-1") : QStringLiteral("0");
    Cells[6] = QStringLiteral("3");
    for (int c = 10; c <= 13; ++c)
        Cells[c] = QString::number(Width);
    Cells[14] = Piece;
    return Cells.join(u',');
}

void DrawFrame(const TPatternFrame& F, const QDir& Folder)
{
    SavePicture(Piece(F.Side, F.Draw), Folder, QStringLiteral("piece.png"));
    // The three layers are written inner, pattern, outer. The pattern layer's width is the piece's
    // Side.
    WriteTable(Folder, {LayerRow(true, F.Inner, false, F.InnerWidth, true, QString()),
                        LayerRow(false, QColor(), F.AlongEdges, F.Side, false, QStringLiteral("piece.png")),
                        LayerRow(true, F.Outer, false, F.OuterWidth, true, QString())});

    // The preview is drawn from the layers as the program reads them.
    TDataTable Table;
    TBitmap32 NoPreview;
    // The package is read back from the folder just written, so the preview shows what the table
    // holds. Any load error stops the whole run.
    const TPackageLoad Load = LoadNestedPackage(Table, BuildPackage(Folder.path(), TPackageKind::pkNested), NoPreview);
    if (!Load.Error.isEmpty())
        throw std::runtime_error(Load.Error.toStdString());
    const ka::TFrameResult Framed = ka::PatternFrame(SampleLandscape(200, 150), ka::PatternLayers(Table), F.Canvas.rgba());
    QImage Preview(BoxWidth, BoxHeight, QImage::Format_RGB32);
    Preview.fill(Qt::white);
    const QImage Fitted = FittedToBox(Framed.Picture, BoxWidth, BoxHeight);
    // Integer division centres the picture; for example, a 78 by 58 picture sits 6 pixels down.
    // The temporary painter ends with the statement, before the preview is saved.
    QPainter(&Preview).drawImage((BoxWidth - Fitted.width()) / 2, (BoxHeight - Fitted.height()) / 2, Fitted);
    SavePicture(Preview, Folder, QStringLiteral("preview.jpg"));
}

} // namespace

void DrawPatternFrames(const QDir& Out)
{
    const QColor White(255, 255, 255), Cream(250, 244, 228), Dark(52, 40, 30), Navy(24, 52, 92);
    const TPatternFrame Frames[] = {
        {u"麻绳", "Rope", QStringLiteral("rope"), 16, true, Rope, Dark, Cream, White, 3, 4},
        {u"胶片", "Film strip", QStringLiteral("film"), 20, true, Film, QColor(28, 28, 30), QColor(28, 28, 30), White, 2, 3},
        {u"珍珠", "Pearls", QStringLiteral("pearls"), 14, true, Pearls, QColor(120, 104, 92), White, White, 3, 3},
        {u"人字纹", "Chevrons", QStringLiteral("chevron"), 16, true, Chevron, Navy, White, White, 3, 3},
        {u"棋盘格", "Checks", QStringLiteral("checks"), 12, false, Checks, QColor(44, 44, 48), White, White, 3, 4},
        {u"波点", "Polka dots", QStringLiteral("dots"), 14, false, Dots, QColor(176, 40, 64), White, White, 3, 4},
        {u"彩条", "Candy stripes", QStringLiteral("stripes"), 16, false, Stripes, QColor(168, 24, 32), White, White, 3, 3},
        {u"爱心", "Hearts", QStringLiteral("hearts"), 16, false, Hearts, QColor(190, 40, 80), White, White, 3, 4},
        {u"砖墙", "Bricks", QStringLiteral("bricks"), 16, false, Bricks, QColor(96, 52, 40), Cream, White, 4, 3},
    };
    QStringList Rows;
    int Id = 1;
    for (const TPatternFrame& F : Frames) {
        // If a folder cannot be created, the run stops before any of that frame's files are
        // written.
        if (!Out.mkpath(F.Folder))
            throw std::runtime_error("cannot create " + Out.filePath(F.Folder).toStdString());
        DrawFrame(F, QDir(Out.filePath(F.Folder)));
        // Ids start at 1 in table order. The row names the folder, not a file.
        Rows << FrameRow(2, QString::fromUtf16(F.Chinese), QString::fromLatin1(F.English), Id++, F.Folder);
    }
    // The table is written once, after every frame's folder is complete.
    WriteTable(Out, Rows);
}

} // namespace media

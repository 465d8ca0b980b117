/*
 * Lays out and fills the floating preview of a strip entry: a thumbnail area at the top and two
 * text rows, path and facts, along the bottom. ShowEntry reads the entry's cells, shortens the
 * path with ShortenedPath against the label's font, and builds the facts line with
 * PreviewInfoText. The two free functions hold no widget state; the shortening depends only on the
 * Fits predicate.
 */
#include "editor/OpenFilePreview.h"

#include "editor/OpenFileThumbs.h"
#include "editor/PictureFilesList.h"

#include "common/KaStrUtils.h"
#include "objects/RowCells.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include <climits>

using namespace Qt::StringLiterals;

namespace {
// Height of each of the two text rows at the bottom of the window.
constexpr int LabelHeight = 20;
// Room the path label keeps free at its ends.
constexpr int LabelSpare = 10;
// Fewest leading characters a shortened path keeps, even when they do not fit.
constexpr int MinPathStart = 3;
} // namespace

QString ShortenedPath(const QString& Path, const std::function<bool(const QString&)>& Fits)
{
    if (Fits(Path))
        return Path;
    const QString Tail = u".../"_s + QFileInfo(Path).fileName();
    // Clamped to the path length so left() is never asked beyond a path shorter than 3.
    int Start = std::min<int>(MinPathStart, Path.size());
    // Grows the prefix while the next longer form still fits: if "C:/p.../x.png" fits but
    // "C:/pi.../x.png" does not, Start goes from 3 to 4 and stops.
    while (Start < Path.size() && Fits(Path.left(Start + 1) + Tail))
        ++Start;
    return Path.left(Start) + Tail;
}

QString PreviewInfoText(const QString& Type, int Width, int Height, qint64 Bytes)
{
    // A negative count marks a size that could not be read and shows as "-".
    const QString Size = Bytes < 0 ? u"-"_s : ka::SizeText(Bytes);
    return Type + u"    "_s + QString::number(Width) + u"×"_s + QString::number(Height) + u"    "_s + Size;
}

TOpenFilePreview::TOpenFilePreview(QWidget* Parent) : QWidget(Parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(u"frmOpenFile"_s);
    // Fixed size, since the label geometry below is computed from WindowSize.
    setFixedSize(WindowSize);
    // The grey frame around everything.
    setStyleSheet(u"#frmOpenFile { border: 1px solid #a0a0a0; background: palette(window); }"_s);
    // Needed for a plain QWidget to paint the style sheet's border and background.
    setAttribute(Qt::WA_StyledBackground, true);
    imgThumb = new QLabel(this);
    // The thumbnail sits inside the 1-pixel frame.
    imgThumb->setGeometry(1, 1, strip::PreviewSize.width(), strip::PreviewSize.height());
    imgThumb->setAlignment(Qt::AlignCenter);
    lblFileName = new QLabel(this);
    // Both rows end 2 pixels above the bottom: with height 270 the name row starts at 228 and the
    // info row at 248.
    lblFileName->setGeometry(1, WindowSize.height() - 2 * LabelHeight - 2, WindowSize.width() - 2, LabelHeight);
    lblFileName->setAlignment(Qt::AlignCenter);
    lblFileInfo = new QLabel(this);
    lblFileInfo->setGeometry(1, WindowSize.height() - LabelHeight - 2, WindowSize.width() - 2, LabelHeight);
    lblFileInfo->setAlignment(Qt::AlignCenter);
}

void TOpenFilePreview::ShowEntry(const QImage& Preview, const TRow& Entry, const QColor& Background)
{
    // A new pixmap filled with Background each time, so the previous entry's picture never shows
    // through.
    QPixmap Shown(imgThumb->size());
    Shown.fill(Background);
    if (!Preview.isNull()) {
        QPainter Painter(&Shown);
        // Centred by half the size difference; a preview larger than the label gets negative
        // offsets and is cropped on all sides.
        Painter.drawImage((Shown.width() - Preview.width()) / 2, (Shown.height() - Preview.height()) / 2, Preview);
    }
    imgThumb->setPixmap(Shown);

    const QString Path = ka::ReadTextCell(Entry, of::FileCell);
    const QFontMetrics Metrics(lblFileName->font());
    const int Room = lblFileName->width() - LabelSpare;
    // Text fits when narrower than the label less LabelSpare; the whole path stays in the tooltip.
    lblFileName->setText(ShortenedPath(Path, [&](const QString& Text) { return Metrics.horizontalAdvance(Text) < Room; }));
    lblFileName->setToolTip(Path);
    const QString Type = ka::ReadTextCell(Entry, of::TypeCell);
    bool Known = false;
    // Known is false for an empty or non-numeric cell, which then shows as "-".
    const qint64 Bytes = ka::ReadTextCell(Entry, of::FileSizeCell).toLongLong(&Known);
    lblFileInfo->setText(PreviewInfoText(Type.isEmpty() ? u"-"_s : Type, ka::ReadClampedCell(Entry, of::WidthCell, 0, 0, INT_MAX),
                                         ka::ReadClampedCell(Entry, of::HeightCell, 0, 0, INT_MAX),
                                         Known ? Bytes : -1));
}

/*
 * Scales the sheet into a box and draws one page of a layout on it. The slice's pixels are copied
 * out, shrunk with the draft resampler into the scaled target, and the margin lines are drawn over
 * the result. The layout and page are in printer dots, and Sx and Sy map them to preview pixels.
 */
#include "print/PrintPreview.h"

#include "common/KaMath.h"
#include "raster/BitmapDraw.h"
#include "raster/Resample.h"

#include <QtGui/QPainter>

QSize PreviewPageSize(const TPrintPage& Page, QSize Box)
{
    if (Page.Physical.isEmpty() || Box.isEmpty())
        return {};
    // A 2480 x 3508 sheet in a 200 x 200 box keeps its proportions as 141 x 200; expandedTo keeps
    // a very thin result at least one pixel wide.
    return Page.Physical.scaled(Box, Qt::KeepAspectRatio).expandedTo({1, 1});
}

QImage DrawPrintPreview(const TBitmap32& Picture, const TPrintPage& Page, const TPrintLayout& Layout, int PageIndex,
                        QSize Size)
{
    QImage Image(Size, QImage::Format_RGB32);
    Image.fill(Qt::white);
    if (Size.isEmpty() || Page.Physical.isEmpty())
        return Image;
    // Each axis has its own factor because Size need not keep the sheet's proportions.
    const double Sx = double(Size.width()) / Page.Physical.width();
    const double Sy = double(Size.height()) / Page.Physical.height();
    QPainter P(&Image);
    if (PageIndex >= 0 && PageIndex < Layout.PageCount()) {
        const TPrintSlice& Slice = Layout.Pages[size_t(PageIndex)];
        const QRect& T = Slice.Target;
        // Both corners are scaled and the far one pulled in by one pixel, so neighbouring slices
        // meet without overlapping. For example, x 0..1000 at Sx 0.1 gives At 0..99, 100 pixels
        // wide. A target that scales to nothing gives an invalid rect and is skipped.
        const QRect At(QPoint(ka::RoundToInt(T.x() * Sx), ka::RoundToInt(T.y() * Sy)),
                       QPoint(ka::RoundToInt((T.x() + T.width()) * Sx) - 1, ka::RoundToInt((T.y() + T.height()) * Sy) - 1));
        if (At.isValid()) {
            TBitmap32 Piece(Slice.ColumnCount, Slice.RowCount);
            ka::CopyRect(Picture, Slice.Source(), Piece, QPoint(0, 0));
            TBitmap32 Small;
            StretchBitmap(Piece, Small, At.width(), At.height(), TResampler::Draft);
            P.drawImage(At.topLeft(), Small.ToImage());
        }
    }
    // Dashes of 3 black and 3 white pixels, across the whole sheet.
    const int Top = ka::RoundToInt(Layout.MarginTop * Sy);
    const int Bottom = Size.height() - ka::RoundToInt(Layout.MarginBottom * Sy);
    const int Left = ka::RoundToInt(Layout.MarginLeft * Sx);
    const int Right = Size.width() - ka::RoundToInt(Layout.MarginRight * Sx);
    // The solid white line under the black dashes is what keeps the gaps white where they cross
    // the picture.
    P.setPen(QPen(Qt::white));
    P.drawLine(0, Top, Size.width(), Top);
    P.drawLine(0, Bottom, Size.width(), Bottom);
    P.drawLine(Left, 0, Left, Size.height());
    P.drawLine(Right, 0, Right, Size.height());
    QPen Dash(Qt::black);
    Dash.setDashPattern({3, 3});
    P.setPen(Dash);
    P.drawLine(0, Top, Size.width(), Top);
    P.drawLine(0, Bottom, Size.width(), Bottom);
    P.drawLine(Left, 0, Left, Size.height());
    P.drawLine(Right, 0, Right, Size.height());
    return Image;
}

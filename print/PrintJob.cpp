/*
 * PrintPicture walks the layout's pages. It calls BeginDocument before the first page and NewPage
 * before each later one, and hands each slice to the target after PrintedSlice has flattened it
 * onto white. Abort is called only once a document has begun, either when Progress returns false
 * or on any exception, which is then rethrown.
 */
#include "print/PrintJob.h"

#include "print/PrintTarget.h"

#include "common/KaErrors.h"
#include "raster/BitmapDraw.h"

#include <QtGui/QImage>

#include <algorithm>

QImage PrintedSlice(const TBitmap32& Picture, const TPrintSlice& Slice)
{
    // Printers have no transparency: what shows through is the paper.
    TBitmap32 Paper(Slice.ColumnCount, Slice.RowCount, 0xFFFFFFFF);
    // The copy shares Picture's pixels but carries its own draw and combine modes, so DrawBitmap
    // blends alpha over the white paper while Picture stays unchanged.
    TBitmap32 Source = Picture;
    Source.SetDrawMode(TDrawMode::dmBlend);
    Source.SetCombineMode(TCombineMode::cmMerge);
    ka::DrawBitmap(Source, Slice.Source(), Paper, QPoint(0, 0));
    return Paper.ToImage().convertToFormat(QImage::Format_RGB32);
}

TPrintResult PrintPicture(TPrintTarget& Target, const TBitmap32& Picture, const TPrintLayout& Layout,
                          const std::function<bool(int Page, int Count)>& Progress)
{
    if (!Layout.Error.isEmpty())
        throw EInOutError(Layout.Error.toStdString());
    const QPoint Offset = Target.Page().PrintableOffset;
    bool Begun = false;
    try {
        for (int i = 0; i < Layout.PageCount(); ++i) {
            // Progress is asked before page i is begun; returning false before the first page
            // gives Aborted without the target ever being touched.
            if (Progress && !Progress(i, Layout.PageCount())) {
                if (Begun)
                    Target.Abort();
                return TPrintResult::Aborted;
            }
            if (!Begun) {
                Target.BeginDocument();
                Begun = true;
            } else {
                Target.NewPage();
            }
            const TPrintSlice& Slice = Layout.Pages[size_t(i)];
            // Slice targets are in sheet coordinates; taking off the printable offset moves them
            // into the printer's area, and negative results clamp to 0. For example, x 90 with
            // offset 50 draws at 40, and x 30 draws at 0.
            const QPoint At(std::max(0, Slice.Target.x() - Offset.x()), std::max(0, Slice.Target.y() - Offset.y()));
            Target.DrawImage(QRect(At, Slice.Target.size()), PrintedSlice(Picture, Slice));
        }
        Target.EndDocument();
    } catch (...) {
        if (Begun)
            Target.Abort();
        throw;
    }
    return TPrintResult::Printed;
}

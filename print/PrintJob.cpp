#include "print/PrintJob.h"

#include "print/PrintTarget.h"

#include "common/KaErrors.h"
#include "raster/BitmapDraw.h"
#include "raster/Resample.h"

#include <QtGui/QImage>

#include <algorithm>

QImage PrintedSlice(const TBitmap32& Picture, const TPrintSlice& Slice)
{
    TBitmap32 Rows(Picture.Width(), Slice.RowCount);
    ka::CopyRect(Picture, QRect(0, Slice.FirstRow, Picture.Width(), Slice.RowCount), Rows, QPoint(0, 0));
    TBitmap32 Scaled;
    StretchBitmap(Rows, Scaled, Slice.Target.width(), Slice.Target.height(), TResampler::Draft);
    // Printers have no transparency: what shows through is the paper.
    TBitmap32 Paper(Scaled.Width(), Scaled.Height(), 0xFFFFFFFF);
    Scaled.SetDrawMode(TDrawMode::dmBlend);
    Scaled.SetCombineMode(TCombineMode::cmMerge);
    ka::DrawBitmap(Scaled, Paper, QPoint(0, 0));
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
            const QPoint At(std::max(0, Slice.Target.x() - Offset.x()), std::max(0, Slice.Target.y() - Offset.y()));
            Target.DrawImage(At, PrintedSlice(Picture, Slice));
        }
        Target.EndDocument();
    } catch (...) {
        if (Begun)
            Target.Abort();
        throw;
    }
    return TPrintResult::Printed;
}

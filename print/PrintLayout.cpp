#include "print/PrintLayout.h"

#include "common/KaMath.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Left edge (or top edge) of a picture of Size inside the margins, for the
// grid's column (or row) Cell: 0 start, 1 middle, 2 end.
int Place(int Cell, int Page, int MarginStart, int MarginEnd, int Size)
{
    switch (Cell) {
    case 0: return MarginStart;
    case 1: return MarginStart + (Page - MarginStart - MarginEnd - Size) / 2;
    default: return Page - MarginEnd - Size;
    }
}

QSize PrintedSize(QSize Image, const TPrintPage& Page, const TPrintSettings& S, int AreaWidth, int AreaHeight)
{
    switch (S.SizeMode) {
    case TPrintSizeMode::Original: {
        const double f = Page.Dpi / (S.ScreenDpi > 0 ? S.ScreenDpi : 96.0);
        return {ka::RoundToInt(Image.width() * f), ka::RoundToInt(Image.height() * f)};
    }
    case TPrintSizeMode::Custom: return {CmToDots(S.CustomWidthCm, Page.Dpi), CmToDots(S.CustomHeightCm, Page.Dpi)};
    case TPrintSizeMode::Automatic: break;
    }
    bool ByWidth = S.FitMode == TPrintFitMode::Width;
    if (S.FitMode == TPrintFitMode::Page)
        ByWidth = double(Image.width()) / Image.height() > double(AreaWidth) / AreaHeight;
    if (ByWidth)
        return {AreaWidth, ka::RoundToInt(double(Image.height()) / Image.width() * AreaWidth)};
    return {ka::RoundToInt(double(Image.width()) / Image.height() * AreaHeight), AreaHeight};
}

} // namespace

int CmToDots(double Cm, int Dpi)
{
    if (!std::isfinite(Cm) || Cm <= 0)
        return 0;
    return ka::RoundToInt(std::min(Cm, 1e5) / 2.54 * Dpi);
}

TPrintLayout ComputePrintLayout(QSize ImageSize, const TPrintPage& Page, const TPrintSettings& Settings)
{
    TPrintLayout L;
    if (ImageSize.isEmpty()) {
        L.Error = u"the picture is empty"_s;
        return L;
    }
    L.MarginTop = CmToDots(Settings.MarginTopCm, Page.Dpi);
    L.MarginBottom = CmToDots(Settings.MarginBottomCm, Page.Dpi);
    L.MarginLeft = CmToDots(Settings.MarginLeftCm, Page.Dpi);
    L.MarginRight = CmToDots(Settings.MarginRightCm, Page.Dpi);
    const int PageW = Page.Physical.width(), PageH = Page.Physical.height();
    const int AreaW = PageW - L.MarginLeft - L.MarginRight;
    const int AreaH = PageH - L.MarginTop - L.MarginBottom;
    if (AreaW <= 0 || AreaH <= 0) {
        L.Error = u"the margins are wider than the page"_s;
        return L;
    }
    const QSize Size = PrintedSize(ImageSize, Page, Settings, AreaW, AreaH).expandedTo({1, 1});
    L.PrintedSize = Size;
    L.Position = std::clamp(Settings.Position, 0, 8);

    // The whole picture on one page: fitted, or short enough to start below
    // the top margin (it may reach into the bottom one).
    if (Settings.SizeMode == TPrintSizeMode::Automatic || PageH - L.MarginTop >= Size.height()) {
        const int X = Place(L.Position % 3, PageW, L.MarginLeft, L.MarginRight, Size.width());
        const int Y = Place(L.Position / 3, PageH, L.MarginTop, L.MarginBottom, Size.height());
        L.Pages.push_back({0, ImageSize.height(), QRect(QPoint(X, Y), Size)});
        return L;
    }

    // Slices of whole picture rows: as many as fit in the area between the
    // margins, the same number on every page but the last. Page count and
    // slice heights both follow from the rows, so no row is lost or doubled
    // and a height that divides evenly gives no empty last page.
    if (L.Position > 2)
        L.Position = 0;
    const qint64 ImageH = ImageSize.height();
    const int RowsPerPage = int(std::max<qint64>(1, qint64(AreaH) * ImageH / Size.height()));
    const int X = Place(L.Position, PageW, L.MarginLeft, L.MarginRight, Size.width());
    const auto DotOfRow = [&](qint64 Row) { return ka::RoundToInt(double(Row) * Size.height() / ImageH); };
    for (int First = 0; First < ImageH; First += RowsPerPage) {
        const int Count = int(std::min<qint64>(RowsPerPage, ImageH - First));
        const int Height = DotOfRow(First + Count) - DotOfRow(First);
        L.Pages.push_back({First, Count, QRect(X, L.MarginTop, Size.width(), std::max(1, Height))});
    }
    return L;
}

double HeightCmForSlices(QSize ImageSize, const TPrintPage& Page, const TPrintSettings& Settings, int Slices)
{
    const int AreaH = Page.Physical.height() - CmToDots(Settings.MarginTopCm, Page.Dpi) -
                      CmToDots(Settings.MarginBottomCm, Page.Dpi);
    if (ImageSize.isEmpty() || AreaH <= 0 || Slices < 1)
        return 0;
    const qint64 ImageH = ImageSize.height();
    const qint64 RowsPerPage = (ImageH + Slices - 1) / Slices;
    const qint64 Dots = qint64(AreaH) * ImageH / RowsPerPage;
    return double(Dots) * 2.54 / Page.Dpi;
}

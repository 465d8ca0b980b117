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

    // The whole picture on one page: fitted, or small enough to start inside
    // the top and left margins (it may reach into the bottom and right ones).
    const bool CutDown = PageH - L.MarginTop < Size.height();
    const bool CutAcross = PageW - L.MarginLeft < Size.width();
    const qint64 ImageW = ImageSize.width(), ImageH = ImageSize.height();
    if (Settings.SizeMode == TPrintSizeMode::Automatic || (!CutDown && !CutAcross)) {
        const int X = Place(L.Position % 3, PageW, L.MarginLeft, L.MarginRight, Size.width());
        const int Y = Place(L.Position / 3, PageH, L.MarginTop, L.MarginBottom, Size.height());
        L.Pages.push_back({0, int(ImageH), QRect(QPoint(X, Y), Size), 0, int(ImageW)});
        return L;
    }

    // Pieces of whole picture rows and columns: as many as fit in the area
    // between the margins, the same number on every page but the last of a
    // band. Page count and piece sizes both follow from the pixels, so none
    // is lost or doubled and a size that divides evenly gives no empty page.
    if (L.Position > 2)
        L.Position = 0;
    const auto PerPage = [](bool Cut, int Area, qint64 Pixels, int Dots) {
        return Cut ? int(std::max<qint64>(1, qint64(Area) * Pixels / Dots)) : int(Pixels);
    };
    const int RowsPerPage = PerPage(CutDown, AreaH, ImageH, Size.height());
    const int ColumnsPerPage = PerPage(CutAcross, AreaW, ImageW, Size.width());
    const int X = CutAcross ? L.MarginLeft : Place(L.Position, PageW, L.MarginLeft, L.MarginRight, Size.width());
    const auto Dot = [](qint64 Pixel, int Dots, qint64 Pixels) { return ka::RoundToInt(double(Pixel) * Dots / Pixels); };
    for (int FirstRow = 0; FirstRow < ImageH; FirstRow += RowsPerPage) {
        const int Rows = int(std::min<qint64>(RowsPerPage, ImageH - FirstRow));
        const int Height = Dot(FirstRow + Rows, Size.height(), ImageH) - Dot(FirstRow, Size.height(), ImageH);
        for (int FirstColumn = 0; FirstColumn < ImageW; FirstColumn += ColumnsPerPage) {
            const int Columns = int(std::min<qint64>(ColumnsPerPage, ImageW - FirstColumn));
            const int Width = CutAcross ? Dot(FirstColumn + Columns, Size.width(), ImageW) -
                                              Dot(FirstColumn, Size.width(), ImageW)
                                        : Size.width();
            L.Pages.push_back({FirstRow, Rows, QRect(X, L.MarginTop, std::max(1, Width), std::max(1, Height)),
                               FirstColumn, Columns});
        }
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

#pragma once
// Where a picture goes on printed pages: its printed size, its position
// inside the margins and, for a picture taller or wider than a page, the
// pieces it is cut into (down the picture, and across it when too wide). Everything is in printer dots; the preview scales
// the same layout down, so what is shown is what is printed.

#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <vector>

// The page a printer offers, in its dots.
struct TPrintPage {
    int Dpi = 300;           // dots per inch, both axes
    QSize Physical;          // the whole sheet
    QPoint PrintableOffset;  // top-left of the area the printer can reach
};

enum class TPrintSizeMode { Original = 0, Automatic = 1, Custom = 2 };
enum class TPrintFitMode { Page = 0, Width = 1, Height = 2 };

// The user's choices (kept in the configuration between runs).
struct TPrintSettings {
    int Position = 0; // 0..8: a 3 x 3 grid, row by row from top-left
    TPrintSizeMode SizeMode = TPrintSizeMode::Automatic;
    TPrintFitMode FitMode = TPrintFitMode::Page;
    double MarginTopCm = 0.81, MarginBottomCm = 0.81, MarginLeftCm = 0.76, MarginRightCm = 0.76;
    double CustomWidthCm = 10, CustomHeightCm = 10;
    double ScreenDpi = 96; // what "original size" means: pixels at this density
};

// One printed page: the picture rows [FirstRow, FirstRow + RowCount) of
// the columns [FirstColumn, FirstColumn + ColumnCount) drawn scaled into
// Target (physical page coordinates, before the printable offset is taken
// off). Pages go across a band of rows, then down to the next band.
struct TPrintSlice {
    int FirstRow = 0;
    int RowCount = 0;
    QRect Target;
    int FirstColumn = 0;
    int ColumnCount = 0;

    QRect Source() const { return {FirstColumn, FirstRow, ColumnCount, RowCount}; }
};

struct TPrintLayout {
    // Empty when the picture can be printed; otherwise why not.
    QString Error;
    int MarginTop = 0, MarginBottom = 0, MarginLeft = 0, MarginRight = 0; // dots
    QSize PrintedSize; // the whole picture, in dots
    std::vector<TPrintSlice> Pages;
    // The grid position used: on several pages one of the lower two rows
    // becomes top-left.
    int Position = 0;

    int PageCount() const { return int(Pages.size()); }
};

int CmToDots(double Cm, int Dpi);

// The layout of a picture of ImageSize on Page. Refused (Error set, no pages)
// when the margins leave no room on the page or the picture is empty.
TPrintLayout ComputePrintLayout(QSize ImageSize, const TPrintPage& Page, const TPrintSettings& Settings);

// The custom height in centimetres at which a picture of ImageSize is cut
// into at most Slices bands of rows (rows are never split between pages).
double HeightCmForSlices(QSize ImageSize, const TPrintPage& Page, const TPrintSettings& Settings, int Slices);

/*
 * Maps a crop-ratio index to its label and to a width / height rate, and uses a rate to end a drag
 * or to resize a frame. Lookups go through InTable, so any index outside 0..9 reads nothing from
 * the table.
 */
#include "objects/CropRatio.h"

#include "common/KaMath.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

struct TCropRatio {
    const char16_t* Label;
    int Width;
    int Height;
};

// Index 0 takes its ratio from the picture.
constexpr std::array<TCropRatio, LastCropRatioIndex + 1> Ratios{{
    {u"W:H", 0, 0},
    {u"1:1", 1, 1},
    {u"2:3", 2, 3},
    {u"3:4", 3, 4},
    {u"4:5", 4, 5},
    {u"5:7", 5, 7},
    {u"3:2", 3, 2},
    {u"4:3", 4, 3},
    {u"16:9", 16, 9},
    {u"16:10", 16, 10},
}};

bool InTable(int Index)
{
    return Index >= 0 && Index <= LastCropRatioIndex;
}

} // namespace

QString CropRatioLabel(int Index)
{
    return InTable(Index) ? QString::fromUtf16(Ratios[size_t(Index)].Label) : QString();
}

std::optional<float> CropRatioRate(int Index, int PictureWidth, int PictureHeight)
{
    // -1 lies below the table, so it must be answered before the range check, which would
    // otherwise give nothing.
    if (Index == FirstCropRatioIndex)
        return FreeCropRate;
    if (!InTable(Index))
        return std::nullopt;
    // An 800 x 600 picture gives 1.333; a picture with no width or height falls back to free.
    if (Index == 0)
        return PictureWidth > 0 && PictureHeight > 0 ? float(PictureWidth) / float(PictureHeight) : FreeCropRate;
    const TCropRatio& R = Ratios[size_t(Index)];
    return float(R.Width) / float(R.Height);
}

int CropDragEndRow(int X1, int Y1, int X2, int Y2, float Rate)
{
    // A free rate (-1), a zero rate or a NaN all fail this test and leave the dragged row as it
    // is.
    if (!(Rate > 0))
        return Y2;
    // At least the row the drag started on, however wide the ratio.
    const int Rows = std::max(1, RoundToInt((std::abs(double(X2) - X1) + 1) / double(Rate)));
    // Example: X1 = 10, X2 = 109, rate 2 gives (99 + 1) / 2 = 50 rows, so a downward drag from row
    // 20 ends on row 69.
    return Y2 > Y1 ? Y1 + Rows - 1 : Y1 - Rows + 1;
}

QSize CropFrameSize(QSize Size, float Rate)
{
    // Example: 300 x 200 at 16:9 keeps the width and gets a height of round(300 / 1.778) = 169; a
    // rate of exactly 1 takes the else branch and keeps the height.
    if (Rate > 1)
        Size.setHeight(RoundToInt(Size.width() / double(Rate)));
    else if (Rate > 0)
        Size.setWidth(RoundToInt(Size.height() * double(Rate)));
    return Size;
}

} // namespace ka

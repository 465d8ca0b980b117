#include "editor/ZoomSteps.h"

#include "common/KaMath.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ka {

namespace {

constexpr int SliderPercentPerStep = 15;

} // namespace

int ClampZoomPercent(int Percent)
{
    return std::clamp(Percent, MinZoomPercent, MaxZoomPercent);
}

int ZoomInStep(int Percent)
{
    const auto Next = std::upper_bound(ZoomStepPercents.begin(), ZoomStepPercents.end(), Percent);
    return Next == ZoomStepPercents.end() ? MaxZoomPercent : *Next;
}

int ZoomOutStep(int Percent)
{
    const auto Next = std::lower_bound(ZoomStepPercents.begin(), ZoomStepPercents.end(), Percent);
    return Next == ZoomStepPercents.begin() ? MinZoomPercent : *std::prev(Next);
}

int ZoomSliderPosition(int Percent)
{
    if (Percent <= ActualSizePercent)
        return Percent;
    return RoundToInt(double(Percent - ActualSizePercent) / SliderPercentPerStep) + ActualSizePercent;
}

int ZoomOfSliderPosition(int Position)
{
    if (Position <= ActualSizePercent)
        return Position;
    return Position * SliderPercentPerStep - (SliderPercentPerStep - 1) * ActualSizePercent;
}

QString ZoomCaption(int Percent)
{
    return QString::number(Percent) + u'%';
}

int FitZoomPercent(QSize View, QSize Picture)
{
    if (View.isEmpty() || Picture.isEmpty())
        return ActualSizePercent;
    // The side that is tighter decides.
    const double Factor = double(View.width()) / View.height() >= double(Picture.width()) / Picture.height()
        ? double(View.height()) / Picture.height()
        : double(View.width()) / Picture.width();
    // Rounded down: rounding up would make the picture overflow the view by
    // a few pixels and bring up the scroll bars. The small allowance keeps
    // exact ratios (6.0 * 100) from falling a step short.
    return ClampZoomPercent(int(std::floor(Factor * 100 + 1e-9)));
}

} // namespace ka

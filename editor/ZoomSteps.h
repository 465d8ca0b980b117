#pragma once
// The zoom rules of the editor's status bar: the steps of zoom in and out,
// the slider's scale, the zoom menu and fit to window. Zooms are whole
// percentages; the view's scale is the percentage / 100.

#include <QtCore/QSize>
#include <QtCore/QString>

#include <array>

namespace ka {

constexpr int MinZoomPercent = 1;
constexpr int MaxZoomPercent = 1600;
constexpr int ActualSizePercent = 100;

// What zoom in and zoom out step through; there is no 200 step.
constexpr std::array<int, 9> ZoomStepPercents{1, 5, 10, 25, 50, 100, 400, 800, 1600};
// The items of the zoom menu.
constexpr std::array<int, 9> ZoomMenuPercents{10, 25, 50, 75, 100, 200, 400, 800, 1600};

// The zoom slider runs from 1 to 200: linear up to 100, then 15 percent a
// step, so that its end is 1600.
constexpr int ZoomSliderMin = 1;
constexpr int ZoomSliderMax = 200;

int ClampZoomPercent(int Percent);
// The smallest step above Percent, MaxZoomPercent when there is none.
int ZoomInStep(int Percent);
// The largest step below Percent, MinZoomPercent when there is none.
int ZoomOutStep(int Percent);

int ZoomSliderPosition(int Percent);
int ZoomOfSliderPosition(int Position);

// "100%": the zoom button's caption; the menu item with the same caption
// is the checked one.
QString ZoomCaption(int Percent);

// The largest zoom at which the whole picture fits into the view, within
// the zoom limits; a small picture is enlarged.
int FitZoomPercent(QSize View, QSize Picture);

} // namespace ka

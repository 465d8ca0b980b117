#pragma once
// The top ruler's ticks and the measuring ruler's read-out, as numbers:
// the ruler widget only paints what these give.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <optional>
#include <vector>

// Where the labelled ticks fall and how the space between them is divided.
struct TRulerLayout {
    int LabelSpacing = 50; // view pixels between labelled ticks
    int LabelStep = 50;    // picture pixels between labelled ticks
    int Subdivisions = 10; // steps from one labelled tick to the next
    int TickSpacing = 5;   // view pixels of one step
    // Steps (by their place after a labelled tick) one pixel wider, so
    // that the steps add up to LabelSpacing.
    std::array<bool, 10> Wider{};
};

// The layout for the view's Scale (view pixels per picture pixel): the
// labelled ticks about 50 view pixels apart at a round number of picture
// pixels.
TRulerLayout RulerTickLayout(double Scale);

struct TRulerTick {
    int X;
    int Top; // the tick runs from here to the bottom row; 0 for a full tick
    std::optional<int> Label;
};

// The ticks of a ruler Width pixels wide whose picture origin is at view
// x Origin (labels count up on both sides of it). The first 17 pixels are
// the corner where the rulers meet.
std::vector<TRulerTick> RulerTicks(const TRulerLayout& Layout, int Origin, int Width);

inline constexpr int RulerThickness = 17;

// The measuring ruler's angle, counter-clockwise positive, in (-180, 180].
double RulerAngle(int X1, int Y1, int X2, int Y2);
// The six read-out texts "X: ", "Y: ", "W: ", "H: ", "A: ", "D: ", with the
// ruler's values when it is on.
QStringList RulerReadout(bool Enabled, int X1, int Y1, int X2, int Y2);

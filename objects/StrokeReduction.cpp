#include "objects/StrokeReduction.h"

#include <cmath>

namespace {

// Steps shorter than this are jitter.
constexpr float MinStep = 3;
// A step at least this long is kept on a stroke whose box is at most
// SmallStrokeSide on a side, and on any stroke from LongStep on.
constexpr float KeptStep = 10;
constexpr float LongStep = 20;
constexpr int SmallStrokeSide = 30;
// A dropped step longer than this makes the next candidate stay.
constexpr float KeepNextStep = 5;
// How far the direction may turn before a point counts as a bend.
constexpr float ShortStepTolerance = 15;
constexpr float LongStepTolerance = 6;

} // namespace

namespace ka {

std::vector<TPoint> ReduceStrokePoints(std::span<const TPoint> Points, int Width, int Height)
{
    if (Points.size() <= 2)
        return {Points.begin(), Points.end()};
    std::vector<TPoint> Kept{Points.front()};
    bool KeepNext = false;
    const bool SmallStroke = Width <= SmallStrokeSide || Height <= SmallStrokeSide;
    for (size_t i = 1; i + 1 < Points.size(); ++i) {
        const TPoint& P = Kept.back();
        const TPoint& C = Points[i];
        const float D = Distance(C, P);
        bool Keep = false;
        if (D < MinStep) {
            Keep = false;
        } else if (D >= KeptStep && (SmallStroke || D >= LongStep)) {
            Keep = true;
        } else if (KeepNext) {
            KeepNext = false;
            Keep = true;
        } else {
            float A1 = Direction(C, P);
            float A2 = Direction(Points[i + 1], P);
            // Directions either side of the 0/360 seam compare across it.
            if (A1 < 60 && A2 > 300)
                A2 -= 360;
            else if (A1 > 300 && A2 < 60)
                A1 -= 360;
            const float Tolerance = D < KeptStep ? ShortStepTolerance : LongStepTolerance;
            Keep = std::abs(A1 - A2) >= Tolerance;
            if (!Keep && D > KeepNextStep)
                KeepNext = true;
        }
        if (Keep)
            Kept.push_back(C);
    }
    Kept.push_back(Points.back());
    return Kept;
}

} // namespace ka

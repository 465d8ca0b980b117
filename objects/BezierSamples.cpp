/*
 * Turns a cubic Bezier segment into rounded integer points. It first takes 101 samples, measures
 * their bounding box, and samples again at about one point per pixel when the curve is larger than
 * that.
 */
#include "objects/BezierSamples.h"

#include "common/KaMath.h"

#include <algorithm>

namespace {

constexpr int DefaultSteps = 100;

std::vector<TPoint> Sample(const std::array<TPoint, 4>& P, int Steps)
{
    std::vector<TPoint> Samples;
    Samples.reserve(size_t(Steps) + 1);
    for (int i = 0; i <= Steps; ++i) {
        const double t = double(i) / Steps;
        const double s = 1 - t;
        const double a = s * s * s, b = 3 * t * s * s, c = 3 * t * t * s, d = t * t * t;
        Samples.emplace_back(ka::RoundToInt(a * P[0].x() + b * P[1].x() + c * P[2].x() + d * P[3].x()),
                             ka::RoundToInt(a * P[0].y() + b * P[1].y() + c * P[2].y() + d * P[3].y()));
    }
    return Samples;
}

} // namespace

namespace ka {

std::vector<TPoint> SampleCubicBezier(const std::array<TPoint, 4>& P, int MaxSpan)
{
    std::vector<TPoint> Samples = Sample(P, DefaultSteps);
    const TRect B = PointsBounds(Samples);
    // Differences in double: coordinates may lie far apart.
    const double Span = std::max(double(B.Right) - B.Left, double(B.Bottom) - B.Top);
    // For example, a span of 400 with MaxSpan 1000 gives 400 steps, which is 401 samples. A
    // MaxSpan below 101 still allows 101 steps, because the cap is the larger of MaxSpan and 101.
    if (Span > DefaultSteps + 1)
        Samples = Sample(P, int(std::min(Span, double(std::max(MaxSpan, DefaultSteps + 1)))));
    return Samples;
}

} // namespace ka

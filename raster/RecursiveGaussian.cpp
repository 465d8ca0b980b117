#include "raster/RecursiveGaussian.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ka {

namespace {

// Young and van Vliet's feedback weights for their parameter q.
std::array<double, 3> Feedback(double Q)
{
    const double q2 = Q * Q, q3 = q2 * Q;
    const double b0 = 1.57825 + 2.44413 * Q + 1.4281 * q2 + 0.422205 * q3;
    return {(2.44413 * Q + 2.85619 * q2 + 1.26661 * q3) / b0, -(1.4281 * q2 + 1.26661 * q3) / b0,
            0.422205 * q3 / b0};
}

// The variance of the forward-and-backward impulse response, from the
// derivatives of the denominator D(s) = 1 - a0 s - a1 s^2 - a2 s^3 at s = 1
// (twice the variance of the one-sided filter).
double Variance(const std::array<double, 3>& A)
{
    const double d = 1 - (A[0] + A[1] + A[2]);
    const double d1 = -(A[0] + 2 * A[1] + 3 * A[2]);
    const double d2 = -(2 * A[1] + 6 * A[2]);
    return 2 * (d1 * d1 / (d * d) - (d2 + d1) / d);
}

// Their published fit of q to sigma comes out about ten per cent wide; the
// variance grows steadily with q, so q is found for the exact variance.
double QForSigma(double Sigma)
{
    double lo = 0, hi = 2 * Sigma + 10;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (Variance(Feedback(mid)) < Sigma * Sigma ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

} // namespace

TRecursiveGaussian::TRecursiveGaussian(double Sigma)
{
    if (!(Sigma > 0))
        return;
    FIdentity = false;
    Sigma = std::min(Sigma, MaxSigma);
    const std::array<double, 3> a = Feedback(QForSigma(Sigma));

    // The denominator z^3 - a0 z^2 - a1 z - a2 is negative at 0 and equals
    // the filter's gain (> 0) at 1: its real root p lies between them.
    // Dividing by (z - p) leaves z^2 + e1 z + e0 for the complex pair.
    auto cubic = [&](double z) { return ((z - a[0]) * z - a[1]) * z - a[2]; };
    double lo = 0, hi = 1;
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (cubic(mid) < 0 ? lo : hi) = mid;
    }
    const double p = (lo + hi) / 2;
    const double e1 = p - a[0];
    const double e0 = p * e1 - a[1];
    const double g1 = 1 - p, c1 = -e1, c2 = -e0, g2 = 1 - c1 - c2;
    FPole = float(p);
    FGain1 = float(g1);
    FFeedback[0] = float(c1);
    FFeedback[1] = float(c2);
    FGain2 = float(g2);

    // Past the end the input repeats the edge value, so the forward run
    // goes on settling towards it and the backward run comes back from it.
    // Both are linear in the forward end state less the edge value; running
    // them on each unit deviation gives the columns of the start matrix.
    // The poles lie inside the unit circle, so some dozens of sigmas of
    // run-out make the truncation negligible.
    const int runOut = int(30 * Sigma) + 64;
    std::vector<double> forward(size_t(runOut) + 2);
    for (int j = 0; j < 3; ++j) {
        // Forward end state: first-section output, last and second-to-last
        // outputs; forward[1] and forward[0] are those outputs.
        double u = j == 0 ? 1 : 0;
        std::fill(forward.begin(), forward.end(), 0.0);
        forward[1] = j == 1 ? 1 : 0;
        forward[0] = j == 2 ? 1 : 0;
        for (int n = 2; n < runOut + 2; ++n) {
            u = p * u;
            forward[size_t(n)] = g2 * u + c1 * forward[size_t(n) - 1] + c2 * forward[size_t(n) - 2];
        }
        // Backward from far past the end, where the deviation has died out.
        double bu = 0, y1 = 0, y2 = 0;
        double states[3] = {};
        for (int n = runOut + 1; n >= 2; --n) {
            bu = g1 * forward[size_t(n)] + p * bu;
            const double y = g2 * bu + c1 * y1 + c2 * y2;
            y2 = y1;
            y1 = y;
            if (n == 3)
                states[1] = y; // the output one past the end: row Length + 1
            if (n == 2) {
                states[0] = y; // row Length
                states[2] = bu;
            }
        }
        for (int k = 0; k < 3; ++k)
            FBackStart[k][j] = float(states[k]);
    }
}

} // namespace ka

#pragma once
// The smoothing of TRecursiveGaussian by direct convolution: its response
// to one sample, cut at three standard deviations, is the kernel. For small
// sigmas this takes fewer operations than the recursion; its cost grows with
// sigma, so it serves small sigmas only.

#include <vector>

namespace ka {

class TShortGaussian {
public:
    // Larger sigmas act as this one; the recursion is cheaper beyond it.
    static constexpr double MaxSigma = 4;
    static constexpr int MaxReach = 12; // 3 * MaxSigma

    // Sigma is the standard deviation in samples, > 0.
    explicit TShortGaussian(double Sigma);

    // Samples taken on each side of the centre.
    int Reach() const { return int(FWeights.size()) - 1; }

    // Out[i] is the weighted sum of Lines[j][i] for j = 0..2 * Reach, the
    // centre being Lines[Reach], for 0 <= i < Count. Across rows the lines
    // are neighbouring rows; along a row they are the row itself shifted by
    // whole pixels.
    void Filter(const float* const* Lines, float* Out, int Count) const;

private:
    // Centre weight first, then outwards; both sides together sum to 1.
    std::vector<float> FWeights;
};

} // namespace ka

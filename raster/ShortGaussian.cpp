#include "raster/ShortGaussian.h"

#include "raster/PixelMath.h"
#include "raster/RecursiveGaussian.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ka {

namespace {

// One kernel per reach, so that the taps unroll and each output is summed
// in a register instead of going back to memory once per tap.
template <int Reach>
KA_VECTOR_CLONES void Convolve(const float* const* Lines, const float* Weights, float* __restrict Out, int Count)
{
    const float* line[2 * Reach + 1];
    std::copy_n(Lines, 2 * Reach + 1, line);
    float w[Reach + 1];
    std::copy_n(Weights, Reach + 1, w);
    for (int i = 0; i < Count; ++i) {
        float sum = w[0] * line[Reach][i];
        for (int k = 1; k <= Reach; ++k)
            sum += w[k] * (line[Reach - k][i] + line[Reach + k][i]);
        Out[i] = sum;
    }
}

template <int... Reach>
constexpr auto ConvolveTable(std::integer_sequence<int, Reach...>)
{
    using FConvolve = void (*)(const float* const*, const float*, float*, int);
    return std::array<FConvolve, sizeof...(Reach)>{&Convolve<Reach>...};
}

// Index r holds the kernel for reach r (0 is never used).
constexpr auto Kernels = ConvolveTable(std::make_integer_sequence<int, TShortGaussian::MaxReach + 1>());

} // namespace

TShortGaussian::TShortGaussian(double Sigma)
{
    Sigma = std::min(Sigma, MaxSigma);
    const int reach = std::clamp(int(std::ceil(3 * Sigma)), 1, MaxReach);
    // The weights are the recursive filter's own response to one sample,
    // so that both filters give the same picture: a radius moving from one
    // to the other makes no visible jump. Far enough from the ends of the
    // signal that they play no part.
    const int margin = 4 * reach;
    const int length = 2 * margin + 1;
    std::vector<float> signal(size_t(length) + 7, 0.0f);
    float* const rows = signal.data() + 3;
    rows[margin] = 1;
    TRecursiveGaussian(Sigma).Filter(rows, length, 1, [](int, float*) {}, [](int, const float*) {});
    double sum = rows[margin];
    for (int k = 1; k <= reach; ++k)
        sum += double(rows[margin - k]) + double(rows[margin + k]);
    for (int k = 0; k <= reach; ++k)
        FWeights.push_back(float((double(rows[margin - k]) + double(rows[margin + k])) / (2 * sum)));
}

void TShortGaussian::Filter(const float* const* Lines, float* Out, int Count) const
{
    Kernels[size_t(Reach())](Lines, FWeights.data(), Out, Count);
}

} // namespace ka

#pragma once
// A recursive (IIR) approximation of Gaussian smoothing along one direction:
// the third-order filter of Young and van Vliet, tuned to the exact
// variance, run forwards and then backwards, with the boundary start of
// Triggs and Sdika so that a signal behaves as if its edge values went on
// forever. Its cost per sample is the same for every sigma.
//
// The third-order recursion runs as a first-order section (the real pole)
// followed by a second-order one (the complex pair): written as one
// third-order step its input weight shrinks with sigma cubed and single
// precision loses the picture at large sigmas; the sections keep it exact
// to a fraction of a level.

#include "raster/PixelMath.h"

#include <algorithm>
#include <cstddef>

namespace ka {

class TRecursiveGaussian {
public:
    // Larger sigmas act as this one (a blur far wider than any use, and
    // still accurate in floats).
    static constexpr double MaxSigma = 250;

    // Sigma is the standard deviation in samples; at or below 0 the filter
    // leaves its input unchanged.
    explicit TRecursiveGaussian(double Sigma);

    bool IsIdentity() const { return FIdentity; }

    // Smooths Length rows of Width floats along the rows, in place: each of
    // the Width columns is one signal. Rows points at row 0; rows -3..-1 and
    // Length..Length+3 must be writable scratch space.
    //
    // Load(n, row) must fill row n (and may fill later rows ahead) and is
    // called just before the forward run reaches row n; Store(n, row) is
    // called as soon as the backward run has finished row n (rows above it
    // are finished too). While a row is touched it is in the nearest cache.
    // Load and Store are inlined, so their loops get the wide vectors too.
    template <class FLoad, class FStore>
    KA_VECTOR_CLONES void Filter(float* Rows, int Length, int Width, FLoad&& Load, FStore&& Store) const;

private:
    // One step of both sections: Y holds the input and gets the output, U
    // holds the first section's previous output and gets its new one, Y1
    // and Y2 are the two previous outputs.
    void Step(float* __restrict Y, float* __restrict U, const float* Y1, const float* Y2, int Width) const
    {
        const float g1 = FGain1, p = FPole, g2 = FGain2, c1 = FFeedback[0], c2 = FFeedback[1];
        for (int i = 0; i < Width; ++i) {
            const float u = g1 * Y[i] + p * U[i];
            U[i] = u;
            Y[i] = g2 * u + c1 * Y1[i] + c2 * Y2[i];
        }
    }

    bool FIdentity = true;
    float FPole = 0, FGain1 = 1;           // first section: u = g1 x + p u'
    float FFeedback[2] = {}, FGain2 = 1;   // second: y = g2 u + c1 y' + c2 y''
    // Starting state of the backward run (its first section's state and
    // its two outputs past the end) from the forward run's end state (its
    // first section's last output and its last two outputs), both less the
    // edge value: M[k][j] for state k, input j.
    float FBackStart[3][3] = {};
};

template <class FLoad, class FStore>
KA_VECTOR_CLONES void TRecursiveGaussian::Filter(float* Rows, int Length, int Width, FLoad&& Load,
                                                 FStore&& Store) const
{
    if (Length <= 0)
        return;
    auto row = [=](int n) { return Rows + std::ptrdiff_t(n) * Width; };
    if (FIdentity) {
        for (int n = 0; n < Length; ++n)
            Load(n, row(n));
        for (int n = Length - 1; n >= 0; --n)
            Store(n, row(n));
        return;
    }
    // Scratch rows: the forward run's first-section state and two outputs
    // before the start; the backward run's two outputs past the end, its
    // first-section state, and the last input.
    float* const forwardState = row(-3);
    float* const backwardState = row(Length + 2);
    float* const last = row(Length + 3);

    // Before the start the first input repeats, so the forward run starts
    // in its steady state.
    Load(0, row(0));
    for (int n = -3; n < 0; ++n)
        std::copy_n(row(0), Width, row(n));
    for (int n = 0; n < Length; ++n) {
        if (n > 0)
            Load(n, row(n));
        if (n == Length - 1)
            std::copy_n(row(n), Width, last);
        Step(row(n), forwardState, row(n - 1), row(n - 2), Width);
    }

    for (int k = 0; k < 3; ++k) {
        float* __restrict v = k < 2 ? row(Length + k) : backwardState;
        const float* w0 = forwardState;
        const float* w1 = row(Length - 1);
        const float* w2 = row(Length - 2);
        const float* m = FBackStart[k];
        for (int i = 0; i < Width; ++i)
            v[i] = last[i] + m[0] * (w0[i] - last[i]) + m[1] * (w1[i] - last[i]) + m[2] * (w2[i] - last[i]);
    }
    for (int n = Length - 1; n >= 0; --n) {
        Step(row(n), backwardState, row(n + 1), row(n + 2), Width);
        Store(n, row(n));
    }
}

} // namespace ka

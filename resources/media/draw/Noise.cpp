/*
 * Implements a 32-bit xorshift generator and the tiling value noise built on it. TTileNoise's
 * constructor draws every octave's lattice in order from one generator, so Seed, Period and
 * Octaves fix all the values. At adds up the octaves, each read through Layer's smoothed bilinear
 * interpolation and each weighted half as much as the one before.
 */
#include "Noise.h"

#include <cmath>

namespace media {

std::uint32_t TNoise::Next()
{
    FState ^= FState << 13;
    FState ^= FState >> 17;
    FState ^= FState << 5;
    return FState;
}

double TNoise::Unit()
{
    // Dividing by 2^32 maps the full 32-bit range into [0, 1): the largest state, 4294967295,
    // gives just under 1.
    return Next() / 4294967296.0;
}

TTileNoise::TTileNoise(std::uint32_t Seed, int Period, int Octaves) : FPeriod(Period)
{
    TNoise noise(Seed);
    // Each octave's lattice doubles per side: Period 8 with 3 octaves gives 8 x 8, 16 x 16 and 32
    // x 32 values.
    for (int o = 0, period = Period; o < Octaves; ++o, period *= 2) {
        std::vector<double> grid(size_t(period) * size_t(period));
        for (double& v : grid)
            v = noise.Unit();
        FGrids.push_back(std::move(grid));
    }
}

double TTileNoise::Layer(const std::vector<double>& Grid, int Period, double X, double Y) const
{
    // Wraps any integer, negative ones too, into 0..Period-1. With Period 8, -1 becomes 7, so
    // lattice points past an edge repeat those on the other side.
    const auto wrap = [Period](int v) { return ((v % Period) + Period) % Period; };
    const auto at = [&](int x, int y) { return Grid[size_t(wrap(y)) * size_t(Period) + size_t(wrap(x))]; };
    const int x0 = int(std::floor(X)), y0 = int(std::floor(Y));
    // Smoothstep eases the blend weight so that its slope is zero at lattice points, which hides
    // the grid's creases.
    const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
    const double fx = smooth(X - x0), fy = smooth(Y - y0);
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

double TTileNoise::At(double X, double Y) const
{
    double sum = 0, weight = 0, strength = 1;
    int period = FPeriod;
    for (const std::vector<double>& grid : FGrids) {
        // scale runs 1, 2, 4, ..., so each finer octave covers the same area with more lattice
        // points.
        const double scale = double(period) / FPeriod;
        sum += Layer(grid, period, X * scale, Y * scale) * strength;
        weight += strength;
        strength /= 2;
        period *= 2;
    }
    // Dividing by the summed weights keeps the result in 0..1; with 3 octaves the weight is 1 +
    // 0.5 + 0.25 = 1.75.
    return sum / weight;
}

} // namespace media

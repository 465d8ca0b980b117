#pragma once
// Fixed-seed randomness for the drawings: the same numbers on every machine
// and every run, so the media come out byte for byte the same.

#include <cstdint>
#include <vector>

namespace media {

// A small xorshift generator.
class TNoise {
public:
    explicit TNoise(std::uint32_t Seed) : FState(Seed ? Seed : 1u) {}
    std::uint32_t Next();
    double Unit(); // 0 <= x < 1
private:
    std::uint32_t FState;
};

// Smooth value noise that tiles over a Period x Period lattice: Octaves
// layers, each twice as fine and half as strong; values 0..1.
class TTileNoise {
public:
    TTileNoise(std::uint32_t Seed, int Period, int Octaves);
    // X and Y in lattice units of the coarsest layer: a tile must span a
    // whole multiple of Period in each direction to be seamless.
    double At(double X, double Y) const;

private:
    double Layer(const std::vector<double>& Grid, int Period, double X, double Y) const;
    std::vector<std::vector<double>> FGrids; // one lattice per octave
    int FPeriod;
};

} // namespace media

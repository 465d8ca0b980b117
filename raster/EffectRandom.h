#pragma once
// The random numbers of the effects that draw them (noise, torn edges).
// Each run owns its generator, so runs on several threads never share one;
// a run over rows seeds one generator per row from the run's seed, so the
// picture does not depend on how the rows were split over threads.

#include <cstdint>

namespace ka {

// Seed itself, or a fresh unpredictable one when Seed is 0.
std::uint64_t EffectSeed(std::uint32_t Seed);

class TEffectRandom {
public:
    // Stream is mixed in so that rows (or edges) of one run differ.
    explicit TEffectRandom(std::uint64_t Seed, std::uint64_t Stream = 0)
        : FState(Seed ^ (Stream * 0xD1B54A32D192ED03ull))
    {
    }

    // splitmix64: small, fast and good enough for picture noise.
    std::uint32_t Next()
    {
        std::uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return std::uint32_t((z ^ (z >> 31)) >> 32);
    }

    // Uniform in 0..N-1 (0 when N <= 0).
    int Below(int N) { return N <= 0 ? 0 : int((std::uint64_t(Next()) * std::uint32_t(N)) >> 32); }

private:
    std::uint64_t FState;
};

} // namespace ka

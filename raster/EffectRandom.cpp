/*
 * Passes a nonzero seed through unchanged; a zero seed is replaced by two std::random_device draws
 * joined into 64 bits.
 */
#include "raster/EffectRandom.h"

#include <random>

namespace ka {

std::uint64_t EffectSeed(std::uint32_t Seed)
{
    if (Seed != 0)
        return Seed;
    std::random_device device;
    return (std::uint64_t(device()) << 32) | device();
}

} // namespace ka

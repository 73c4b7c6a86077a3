#pragma once

// Smooth noise for the hills and the patches of the ground: values on a lattice of whole numbers,
// picked by a hash of the lattice point and a seed (no random number generator, so every machine and
// the browser build give the same ground), blended smoothly in between.

#include <cstdint>

namespace engine::terrain {

// Noise in 0..1 at (x, z), with features about one unit apart.
double valueNoise(double x, double z, std::uint64_t seed);

// `octaves` layers of it, each twice as fine and half as strong as the last, scaled back to 0..1.
double layeredNoise(double x, double z, std::uint64_t seed, int octaves);

}  // namespace engine::terrain

#pragma once

// Distances on a square grid of samples: for every sample, how far it lies from the nearest marked
// one, in sample spacings. Exact Euclidean distances between samples (Felzenszwalb and Huttenlocher's
// two passes of lower envelopes), in time proportional to the number of samples.

#include <cstdint>
#include <vector>

namespace engine::terrain {

// `marked` holds `side` x `side` flags, row by row (index z * side + x). The result is in the same
// order; with nothing marked every distance is infinite.
std::vector<double> distanceToMarked(const std::vector<std::uint8_t>& marked, int side);

}  // namespace engine::terrain

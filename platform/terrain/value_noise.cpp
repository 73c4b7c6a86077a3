/*
 * Hashes the four lattice points around a position into fixed values and blends them by where the
 * position lies in its cell. Layered noise sums several such samples at doubling frequency.
 * Nothing is stored between calls, so the result depends on the arguments alone.
 */
#include "platform/terrain/value_noise.h"

#include <cmath>

namespace engine::terrain {

namespace {

// SplitMix64's finaliser: every bit of the input stirs every bit of the output.
std::uint64_t mix(std::uint64_t v) {
    v += 0x9E3779B97F4A7C15ull;
    v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ull;
    v = (v ^ (v >> 27)) * 0x94D049BB133111EBull;
    return v ^ (v >> 31);
}

// Negative coordinates wrap to large unsigned numbers, which is well defined and hashes like any
// other.
double lattice(std::int64_t ix, std::int64_t iz, std::uint64_t seed) {
    const std::uint64_t h = mix(mix(seed ^ static_cast<std::uint64_t>(ix)) ^
                                static_cast<std::uint64_t>(iz) * 0x632BE59BD9B4E019ull);
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);  // 53 bits into 0..1
}

// The slope is zero at 0 and 1, so neighbouring cells meet without a crease.
double smooth(double t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

double valueNoise(double x, double z, std::uint64_t seed) {
    // Floor, not a plain cast: -0.25 belongs to cell -1 at fraction 0.75, while a cast would pick
    // cell 0.
    const double fx = std::floor(x), fz = std::floor(z);
    const auto ix = static_cast<std::int64_t>(fx), iz = static_cast<std::int64_t>(fz);
    const double u = smooth(x - fx), v = smooth(z - fz);
    const double a = lattice(ix, iz, seed), b = lattice(ix + 1, iz, seed);
    const double c = lattice(ix, iz + 1, seed), d = lattice(ix + 1, iz + 1, seed);
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

double layeredNoise(double x, double z, std::uint64_t seed, int octaves) {
    double sum = 0, weight = 0, amplitude = 1, scale = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * valueNoise(x * scale, z * scale, mix(seed + static_cast<std::uint64_t>(o)));
        weight += amplitude;
        amplitude *= 0.5;
        scale *= 2.0;
    }
    // Two octaves weigh 1 + 0.5, so the sum is divided by 1.5; with no octaves the middle value
    // stands in.
    return weight > 0 ? sum / weight : 0.5;
}

}  // namespace engine::terrain

/*
 * Sums three octaves of lattice noise for each texel and stores the result as a byte. Each octave
 * doubles its frequency and its wrap period together, so all three repeat exactly over the
 * picture's width and height.
 */
#include "platform/render/cloud_texture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/lattice_hash.h"

namespace engine::render {

namespace {

// The lattice wraps at `period` cells so that the picture's edges meet.
float latticeValue(int x, int y, int period, std::uint32_t seed) {
    // The remainder keeps its sign in C++, so the period is added and the remainder taken again:
    // with a period of 16, -1 becomes 15 and 16 becomes 0.
    return latticeHash(((x % period) + period) % period, ((y % period) + period) % period, seed);
}

// Smoothly interpolated lattice values at (u, v), in cells.
float valueNoise(float u, float v, int period, std::uint32_t seed) {
    const int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
    float fx = u - static_cast<float>(x), fy = v - static_cast<float>(y);
    // The weight flattens out at both ends, so no crease shows along the cell borders: 0.25
    // becomes 0.15625, while 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = latticeValue(x, y, period, seed), b = latticeValue(x + 1, y, period, seed);
    const float c = latticeValue(x, y + 1, period, seed), d = latticeValue(x + 1, y + 1, period, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

}  // namespace

CloudTexture makeCloudTexture() {
    CloudTexture t;
    t.level.resize(static_cast<std::size_t>(CloudTexture::kSize) * CloudTexture::kSize);
    constexpr float cellsPerTexel = static_cast<float>(CloudTexture::kCells) / CloudTexture::kSize;
    for (int y = 0; y < CloudTexture::kSize; ++y)
        for (int x = 0; x < CloudTexture::kSize; ++x) {
            // Sampled at the texel's middle: at 16 / 512 = 1/32 of a cell per texel, u runs from
            // 0.015625 to about 15.984.
            const float u = (static_cast<float>(x) + 0.5f) * cellsPerTexel;
            const float v = (static_cast<float>(y) + 0.5f) * cellsPerTexel;
            // Broad billows with finer detail on them; the weights add up to 1.
            const float n = 0.55f * valueNoise(u, v, CloudTexture::kCells, 1) +
                            0.3f * valueNoise(u * 2 + 7.1f, v * 2 + 7.1f, CloudTexture::kCells * 2, 2) +
                            0.15f * valueNoise(u * 4 + 3.7f, v * 4 + 3.7f, CloudTexture::kCells * 4, 3);
            t.level[static_cast<std::size_t>(y) * CloudTexture::kSize + x] =
                static_cast<std::uint8_t>(std::lround(std::clamp(n, 0.0f, 1.0f) * 255.0f));
        }
    return t;
}

}  // namespace engine::render

#pragma once

// A repeatable value from 0 to 1 at a lattice point: the grain of the procedural textures and the
// cells of the cloud picture, the same for the same point and seed on every machine.

#include <cstdint>

namespace engine::render {

inline float latticeHash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

}  // namespace engine::render

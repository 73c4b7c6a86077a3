#pragma once

// The drawn terrain: one mesh over the whole field, every line of samples near the level and fewer far
// out (HeightField::keptX, keptZ), each cell cut as the collider cuts it. Plain numbers for the renderer.

#include <cstdint>
#include <vector>

#include "platform/terrain/height_field.h"

namespace engine::terrain {

struct TerrainMesh {
    struct Vertex {
        float x, y, z;     // world metres
        float nx, ny, nz;  // the surface's normal, up
        float share[kSurfaceCount];
    };
    std::vector<Vertex> vertices;
    // Three per triangle, clockwise seen from above in the game's (left-handed) frame: its front faces.
    std::vector<std::uint32_t> indices;
};

TerrainMesh buildTerrainMesh(const HeightField& field);

}  // namespace engine::terrain

#pragma once

// The six primitive meshes, built once on the CPU. Each fits the unit cube centred on the object's
// origin, so a renderer's size scales it to its metres along the object's own axes:
//   box       the unit cube
//   cylinder  round about Y, diameter 1, from y -0.5 to 0.5
//   sphere    diameter 1
//   cone      round about Y, base of diameter 1 at y -0.5, tip at y 0.5
//   plane     flat at y 0, facing up, x and z from -0.5 to 0.5
//   wedge     a ramp: full height at z -0.5, falling to nothing at z 0.5 (ramps, roofs, the arrow's head)

#include <cstdint>
#include <vector>

#include "platform/view/frame_extract.h"

namespace engine::render {

struct MeshData {
    // Per vertex: position x y z, normal x y z, texture u v.
    static constexpr int kFloatsPerVertex = 8;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return vertices.size() / kFloatsPerVertex; }
};

MeshData buildPrimitive(MeshKind kind);

}  // namespace engine::render

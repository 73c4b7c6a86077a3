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

// A box of hundreds of metres (a level's ground) is drawn as this box, whose faces are cut into
// tiles. Its corners lie far outside the view, and a triangle that large loses depth precision in
// some rasterisers: SwiftShader, a phone browser's WebGL without a GPU, then draws the ground over the
// road laid a few centimetres above it, at some picture sizes and not at others. Tiles keep every
// triangle small enough; only these few boxes pay for the extra vertices.
inline constexpr int kTiledBoxTiles = 16;
inline constexpr double kTiledBoxFromMetres = 200.0;
MeshData buildTiledBox();

// Mesh numbers: the primitives by MeshKind, then the tiled box, then the models' meshes as they are
// uploaded. An item drawn by a primitive is drawn by this one.
inline constexpr int kTiledBoxMesh = kMeshKindCount;
int primitiveMeshNumber(const DrawItem& item);

}  // namespace engine::render

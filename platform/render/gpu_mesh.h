#pragma once

// A mesh on the GPU: its vertex array with the vertex attributes the scene shaders read and the
// per-instance ones set per draw. The primitives have position, normal and texture coordinates; a
// model's meshes add their material per vertex (colour and paint, glow, metalness, roughness), which
// the primitives take from the attributes' constant values instead (white paint, no glow, and the
// instance's own metalness and roughness).

#include <cstdint>
#include <vector>

namespace engine::render {

// Attribute locations of the scene shaders (shader_sources.cpp).
inline constexpr unsigned kFirstInstanceAttribute = 3;  // 3..7: the instance's data
inline constexpr unsigned kMaterialAttribute = 8;       // colour r g b, paint
inline constexpr unsigned kSurfaceAttribute = 9;        // glow, metalness, roughness
// The instance's material (roughness, metalness), the last vec4 of the instance's data.
inline constexpr unsigned kInstanceMaterialAttribute = 10;
inline constexpr unsigned kInstanceAttributes = 6;

// The location of the instance data's vec4 number `i` (0 to kInstanceAttributes - 1).
constexpr unsigned instanceAttribute(unsigned i) {
    return i + 1 < kInstanceAttributes ? kFirstInstanceAttribute + i : kInstanceMaterialAttribute;
}

struct GpuMesh {
    unsigned vao = 0, vertices = 0, indices = 0;
    int indexCount = 0;
    bool doubleSided = false;  // drawn without culling its back faces
};

// Uploads `vertices` (`floatsPerVertex` each: 8 for a primitive, 15 with the material) and indices.
GpuMesh uploadMesh(const std::vector<float>& vertices, int floatsPerVertex,
                   const std::vector<std::uint32_t>& indices, bool doubleSided);
void destroyMesh(GpuMesh& mesh);
// The values the primitives' vertices take for the material attributes, which they have no array
// for. Part of the context's state, so set once after the context is made.
void setPrimitiveMaterialDefaults();

}  // namespace engine::render

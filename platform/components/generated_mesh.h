#pragma once

// A mesh made in code while a scene loads (a road along its pieces, a terrain round them), put on a
// MeshRenderer (its `generated`) and drawn like a loaded model: one instanced draw per part, kept in
// the static scenery and the kept shadow map once it stands still. Plain data, immutable once made and
// shared between the scene and the frames that draw it, so a frame copies a pointer, not the mesh.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// The material of one vertex, all linear: base colour, how much the renderer's `color` tints it (1
// paint, 0 the colour as it stands), glow (as `emission` up to 1), metalness and roughness.
struct VertexMaterial {
    Vec3 color{1, 1, 1};
    double paint = 1.0;
    double glow = 0.0;
    double metalness = 0.0;
    double roughness = 0.8;
};

// Triangles that share a texture: the renderer's unit of one draw.
struct GeneratedPart {
    // Per vertex: position x y z, normal x y z, texture u v, colour r g b, paint, glow, metalness,
    // roughness (the layout of a model's parts).
    static constexpr int kFloatsPerVertex = 15;
    // A texture of the game's (`asphalt`, `grass`, a PNG of the scenes folder); empty for none.
    std::string texture;
    bool doubleSided = false;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return vertices.size() / kFloatsPerVertex; }
    // Adds a vertex and returns its number. Triangles wind as the primitives do: counter-clockwise
    // seen from outside in the game's left-handed frame.
    std::uint32_t addVertex(const Vec3& position, const Vec3& normal, double u, double v,
                            const VertexMaterial& material);
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

class GeneratedMesh {
  public:
    // `name` says where it comes from in messages ("road /Levels/Level0"); parts without triangles
    // are dropped. Vertices are in the frame of the object whose renderer shows it.
    GeneratedMesh(std::string name, std::vector<GeneratedPart> parts);

    const std::string& name() const { return name_; }
    const std::vector<GeneratedPart>& parts() const { return parts_; }
    // The sphere round every vertex.
    const Vec3& center() const { return center_; }
    double radius() const { return radius_; }
    // Its name and a hash of its content: a scene loaded again gives the same key, and the renderer
    // draws it from what it already uploaded.
    const std::string& key() const { return key_; }
    std::size_t vertexCount() const;
    std::size_t triangleCount() const;

  private:
    std::string name_;
    std::vector<GeneratedPart> parts_;
    Vec3 center_;
    double radius_ = 0;
    std::string key_;
};

using GeneratedMeshPtr = std::shared_ptr<const GeneratedMesh>;

}  // namespace engine

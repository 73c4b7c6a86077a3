#pragma once

// What the renderer uploads of a model for one way of showing it (the whole model, one named node, or
// the model without the nodes that other objects draw): its triangles with every node's transform
// applied, merged into one part per texture and sidedness, so that a model costs a few draws however
// many nodes and materials it has. Each vertex carries its material, so one draw shows many.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/models/model_data.h"

namespace engine::models {

struct ModelPart {
    // Per vertex: position x y z, normal x y z, texture u v (as the primitives have them), then the
    // material: colour r g b and how much the object's colour tints it (1 paint, 0 its own colour),
    // then glow, metalness and roughness.
    static constexpr int kFloatsPerVertex = 15;
    int image = -1;  // the model's image that textures it, -1 for none
    bool doubleSided = false;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return vertices.size() / kFloatsPerVertex; }
};

struct ModelShape {
    std::vector<ModelPart> parts;
    std::array<float, 3> center{0, 0, 0};  // of the sphere round every vertex, in the model's frame
    float radius = 0;
};

// Which of a model's nodes a shape shows.
struct ShapeChoice {
    std::string node;                    // only this node and its children, in its own frame; empty: all
    std::vector<std::string> hideNodes;  // left out with their children; "name*" matches by beginning
};

// Whether `name` is matched by a hideNodes pattern.
bool nodeNameMatches(const std::string& pattern, const std::string& name);

// What is wrong with the choice for this model (a name it lacks); empty when nothing is.
std::string choiceFault(const ModelData& model, const ShapeChoice& choice);

// The shape, or nothing with `error` saying which name the model lacks.
std::optional<ModelShape> buildShape(const ModelData& model, const ShapeChoice& choice, std::string& error);

}  // namespace engine::models

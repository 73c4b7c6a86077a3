#pragma once

// What the batching needs to know of an item drawn by a model: the draws it takes (one per uploaded
// mesh of the model's shape, with its texture) and the sphere round it in the object's frame before
// `size` scales it. Kept free of OpenGL: the model library behind the lookup uploads the meshes.

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/view/frame_extract.h"

namespace engine::render {

// Meshes are numbered: the primitives first (by MeshKind), then the models' meshes as they are
// uploaded.
struct DrawShape {
    struct Part {
        int mesh = 0;
        int texture = 0;
    };
    std::vector<Part> parts;
    Vec3 center;  // in the model's frame
    double radius = 0;
};

// The shape of an item that has a model; null when it cannot be drawn (the fault is said elsewhere,
// once) or when there is no model library (tests of the batching alone).
using ShapeLookup = std::function<const DrawShape*(const DrawItem&)>;

// The sphere round an item in the world: its middle and radius.
struct ItemSphere {
    Vec3 center;
    double radius = 0;
};
ItemSphere sphereOf(const DrawItem& item, const DrawShape* shape);

}  // namespace engine::render

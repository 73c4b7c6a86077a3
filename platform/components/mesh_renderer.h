#pragma once

// How an object looks: a primitive mesh with a material, or a glTF model (docs/models.md). Headless runs keep
// it as plain data, so the game and the tests can read it (running water scrolls `textureOffset`); the
// window's renderer draws it and never writes to it.

#include <string>

#include "platform/components/generated_mesh.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class MeshRenderer final : public Component {
  public:
    std::string mesh = "box";     // box, cylinder, sphere, cone, plane, wedge
    Vec3 size{1, 1, 1};           // metres along the object's own axes
    Vec3 color{1, 1, 1};          // linear red, green, blue, 0 to 1
    double alpha = 1.0;           // below 1 the object is drawn as transparent
    std::string texture;          // a PNG of the game's data or a procedural texture name; empty for none
    Vec3 tiling{1, 1, 0};         // texture repeats along u and v (z unused)
    Vec3 textureOffset{0, 0, 0};  // the main texture's offset along u and v (z unused)
    bool castShadows = true;
    // How much the object glows: 0 lit by the sun and fogged like anything else, 1 its own colour at
    // full strength in any light and through the fog (checkpoint rings, the guide arrow).
    double emission = 0.0;
    // The surface, as a simple physically based material: how rough it is (0 a mirror, 1 chalk; a
    // rough surface spreads the sun's highlight wide and dim) and how much of it is bare metal (1
    // tints its reflections with `color` and has no diffuse light of its own). The defaults are
    // painted matter with a faint sheen, the look every scene had before materials.
    double roughness = 0.8;
    double metalness = 0.0;
    // Where the mesh's middle sits, in the object's own axes (a road's surface below its origin).
    Vec3 center{0, 0, 0};
    // Takes the size from the object's box collider, so the looks follow a collider that a level
    // resizes: "box" its whole box (center included), "footprint" its x and z only, keeping this
    // renderer's own height and height of centre (a lake drawn flat over its tall trigger). Empty: off.
    std::string fitCollider;
    // Metres of ground per texture repeat: [along the object's x, along its z, unused] (roads, grass,
    // water), worked out from the drawn size; 0 keeps `tiling` as it is.
    Vec3 tileMetres{0, 0, 0};
    // A .glb file of assets/models/ drawn instead of `mesh`; `size` then scales it and `color` tints
    // its paint materials. Empty: the primitive.
    std::string model;
    // Only this named node of the model (with its children), in its own frame at this object's pose:
    // the object the game moves (a wheel, a barrier's rod) draws its part of the model.
    std::string node;
    // Nodes left out of this renderer's model (the ones other objects draw); "wheel_*" matches by
    // the beginning of the name.
    Array<std::string> hideNodes;
    // A mesh made in code (a road, a terrain) drawn instead of `mesh` and `model`, in this object's
    // frame scaled by `size`; set by the component that makes it, never read from scene data. Its
    // vertices carry their material; `color` tints the parts painted to take it.
    GeneratedMeshPtr generated;
};

}  // namespace engine

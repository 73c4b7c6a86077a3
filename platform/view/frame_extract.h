#pragma once

// What the renderer needs of one frame, copied out of the scene: where the camera is, the sun and the
// air, and every object that is drawn with its mesh, material and world pose. The renderer draws from
// this copy only, so nothing it does can reach back and change the game.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/components/generated_mesh.h"
#include "platform/core/math.h"

namespace engine {

enum class MeshKind : std::uint8_t { Box, Cylinder, Sphere, Cone, Plane, Wedge };
inline constexpr int kMeshKindCount = 6;

struct DrawItem {
    std::uint64_t objectId = 0;  // the scene object, so two extracts can be matched up for interpolation
    MeshKind mesh = MeshKind::Box;
    Vec3 position;  // world
    Quat rotation;  // world
    Vec3 size{1, 1, 1};
    Vec3 color{1, 1, 1};
    double alpha = 1.0;
    std::string texture;  // empty for none
    Vec3 tiling{1, 1, 0};
    Vec3 textureOffset;
    bool castShadows = true;
    // The material, all linear: `color` is the base colour, `alpha` its coverage; `roughness` and
    // `metalness` 0 to 1 as on MeshRenderer; `emission` 0 to 1 mixes the lit colour toward the base
    // colour at full strength (a glow that light and fog leave alone), above 1 the surface gives off
    // more light than its colour (a lamp: the picture saturates toward white).
    double emission = 0.0;
    double roughness = 0.8;
    double metalness = 0.0;
    // A model drawn instead of `mesh` (empty: none), which of its nodes, and the nodes it leaves out
    // (joined by commas): the renderer's key to the uploaded shape.
    std::string model;
    std::string node;
    std::string hideNodes;
    // A mesh made in code, drawn instead of `mesh` and `model` (null: none).
    GeneratedMeshPtr generated;

    // Drawn by a shape of several parts (a model or a generated mesh), not by a primitive.
    bool hasShape() const { return !model.empty() || generated != nullptr; }
    bool transparent() const { return alpha < 0.999; }
};

// One puff of an emitter, as the renderer draws it: a soft round disc facing the camera.
struct ParticleItem {
    Vec3 position;        // world, its centre
    double size = 1.0;    // its width, metres
    Vec3 color{1, 1, 1};  // linear
    double alpha = 1.0;
};

struct CameraView {
    std::uint64_t objectId = 0;  // 0: no camera is shown; the renderer uses a default view
    Vec3 position{0, 2, -10};
    Quat rotation;
    double fieldOfView = 60.0;  // vertical, degrees
    double nearClip = 0.3;
    double farClip = 1000.0;
};

// A scene's SceneLighting, copied; its defaults are those of a frame with no scene.
struct Lighting {
    Vec3 sunDirection{-0.45, -0.8, 0.35};  // the way the light travels
    Vec3 sunColor{0.85, 0.8, 0.7};
    Vec3 ambientColor{0.3, 0.33, 0.4};
    Vec3 groundColor{0.22, 0.22, 0.16};
    Vec3 skyTopColor{0.22, 0.45, 0.85};
    Vec3 skyHorizonColor{0.72, 0.82, 0.92};
    Vec3 fogColor{0.72, 0.82, 0.92};
    double fogStart = 150.0;
    double fogEnd = 700.0;
    bool shadows = true;
    double cloudCover = 0.5;
};

struct FrameExtract {
    CameraView camera;
    Lighting lighting;
    std::vector<DrawItem> items;
    // Every emitter's puffs, at most ParticleEmitter::kMaxInFrame of them.
    std::vector<ParticleItem> particles;
};

}  // namespace engine

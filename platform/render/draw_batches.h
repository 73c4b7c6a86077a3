#pragma once

// The CPU half of drawing a frame: which objects the camera sees, grouped by what the GPU cares about
// (mesh and texture, opaque before transparent), with one block of per-instance data per group, and
// the transparent ones sorted back to front. Kept free of OpenGL so it can be tested and measured on
// its own.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/draw_shape.h"
#include "platform/render/render_math.h"
#include "platform/view/frame_extract.h"

namespace engine::render {

// Per instance, as the vertex shader reads it: position and emission; rotation (x, y, z, w); size;
// colour and alpha; texture tiling (u, v) and offset (u, v); material (roughness, metalness, two
// spare). Anything drawn by the instanced renderer (primitives and models alike) gives its material
// through these: base colour and alpha, roughness, metalness, emission.
struct Instance {
    static constexpr int kFloats = 24;
    static constexpr int kVec4s = kFloats / 4;  // gpu_mesh.h's kInstanceAttributes
    std::array<float, kFloats> f;
};

// An item's per-instance data.
Instance instanceOf(const DrawItem& item);

struct Batch {
    int mesh = 0;  // a MeshKind, or a model's mesh after them (draw_shape.h)
    int texture = 0;
    bool transparent = false;
    std::uint32_t first = 0;  // index of its first instance
    std::uint32_t count = 0;
    float nearest = 0;  // opaque: distance to the far side of its nearest item (orders groups near to far)
};

struct BatchList {
    std::vector<Instance> instances;
    // Per instance, its bounding sphere in the world (centre x, y, z, radius): a model reaches past
    // the unit primitive its instance's scale describes.
    std::vector<std::array<float, 4>> bounds;
    std::vector<Batch> batches;

    void clear() {
        instances.clear();
        bounds.clear();
        batches.clear();
    }
};

// Maps a texture name to the renderer's texture number (0: none).
using TextureLookup = std::function<int(const std::string&)>;

// A lamp (an item glowing brighter than its colour, emission above 1) gets a halo in the camera's
// picture: a soft disc of its colour around it, turned to face the eye, drawn among the transparent
// items with this texture. Its diameter and strength grow with the glow. A lamp drawn by a model's
// node (`shape`) is as large as the sphere round the node and sits at its middle; its colour is the
// item's (a lamp object gives its own, as the model's material does not reach here).
inline constexpr const char* kHaloTexture = "glow";
inline constexpr double kHaloAlpha = 0.6;
Instance haloOf(const DrawItem& lamp, const Vec3& eye, const DrawShape* shape = nullptr);

// Which items are to be drawn into a batch list.
enum class BatchFilter {
    Visible,          // the camera's picture: opaque groups, then transparent ones back to front
    VisibleChanging,  // the same without the items flagged in `still` (drawn from the static scenery)
    StaticCasters,    // opaque shadow casters that have stood still
    MovingCasters,    // opaque shadow casters that move
};

class Batcher {
  public:
    // `shapes` gives the draws of items with a model; without it such items are left out.
    explicit Batcher(TextureLookup textures, ShapeLookup shapes = {})
        : textures_(std::move(textures)), shapes_(std::move(shapes)) {}

    // Fills `out` with the items of `frame` inside `planes`. `still` (one flag per item, or empty) says
    // which items count as static for the caster filters. `eye` orders the transparent items.
    void build(const FrameExtract& frame, const std::array<Plane, 6>& planes, BatchFilter filter,
               const std::vector<bool>& still, const Vec3& eye, BatchList& out);

  private:
    // A `Keyed::item` with this bit set is number (item without it) of `halos_`.
    static constexpr std::uint32_t kHalo = 0x80000000u;
    struct Keyed {
        std::uint64_t key;
        std::uint32_t item;
        float distance;  // to the item's far side: the ground is far, whatever its centre
        std::array<float, 4> sphere;
    };
    TextureLookup textures_;
    ShapeLookup shapes_;
    std::vector<Keyed> scratch_;
    std::vector<Keyed> transparent_;
    std::vector<Instance> halos_;
    std::vector<float> nearest_;
    std::vector<std::size_t> order_;
    std::vector<Batch> reordered_;
};

// Tells objects that stand still from those that move, by comparing each frame's poses with the
// previous frame's. Static shadow casters are drawn into the shadow map only when that set changes.
class MotionTracker {
  public:
    // Frames an object must stand still before it counts as static.
    static constexpr int kStillFrames = 30;

    // Updates from this frame; returns true when the set of static shadow casters changed.
    bool update(const FrameExtract& frame);
    const std::vector<bool>& still() const { return still_; }
    // Objects whose whole look (place, size, mesh, colour, texture and its offset, glow) has not
    // changed for kStillFrames; and whether that set changed in the last update (or the list of
    // objects did).
    const std::vector<bool>& settled() const { return settled_; }
    bool settledChanged() const { return settledChanged_; }

  private:
    struct Seen {
        std::uint64_t id = 0;
        Vec3 position;
        Quat rotation;
        Vec3 size;
        int stillFor = 0;
        Instance look;
        std::uint64_t lookKey = 0;  // mesh, texture name's hash, shadow casting
        int settledFor = 0;
    };
    std::vector<Seen> seen_, next_;
    std::vector<bool> still_;
    std::vector<bool> settled_;
    bool settledChanged_ = false;
};

}  // namespace engine::render

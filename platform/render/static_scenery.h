#pragma once

// The opaque objects that have kept their place and look for a while (the level's scenery): their
// per-instance data is laid out once, grouped by mesh and texture and, inside a group, by where they
// stand, and handed to the GPU once; it is laid out again only when that set changes (an object
// starts or stops moving, changes its look, is hidden or is destroyed). Each frame only says which
// runs of it the camera sees. Kept free of OpenGL so it can be tested on its own.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/draw_batches.h"
#include "platform/render/render_math.h"
#include "platform/view/frame_extract.h"

namespace engine::render {

class StaticScenery {
  public:
    // A group gets at most this many runs a frame (nearby runs are joined, drawing a few unseen
    // instances between them): draw calls stay few whatever the view.
    static constexpr int kMaxRunsPerGroup = 4;

    explicit StaticScenery(TextureLookup textures, ShapeLookup shapes = {})
        : textures_(std::move(textures)), shapes_(std::move(shapes)) {}

    // Lays the set out again from `frame` when `changed` (or on the first call): the items flagged in
    // `settled` that are opaque and shown. Returns true when it did, so the buffer must be sent again.
    bool update(const FrameExtract& frame, const std::vector<bool>& settled, bool changed);

    // Whether item `index` of the frame last laid out is drawn from here (else it is drawn per frame).
    const std::vector<bool>& held() const { return held_; }
    const std::vector<Instance>& instances() const { return instances_; }

    // This frame's draws of the instances inside `planes`: runs of one mesh and texture, each with
    // the distance of its nearest item's far side from `eye` (to order them near to far).
    void visibleRuns(const std::array<Plane, 6>& planes, const Vec3& eye, std::vector<Batch>& out);

  private:
    struct Group {
        int mesh;
        int texture;
        std::uint32_t first, count;
    };
    TextureLookup textures_;
    ShapeLookup shapes_;
    bool laidOut_ = false;
    std::vector<bool> held_;
    std::vector<Instance> instances_;
    std::vector<float> radius_;                 // of each instance's sphere
    std::vector<std::array<float, 3>> centre_;  // and its middle
    std::vector<Group> groups_;
    std::vector<Batch> runs_;
};

}  // namespace engine::render

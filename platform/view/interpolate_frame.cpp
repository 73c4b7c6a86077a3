#include "platform/view/interpolate_frame.h"

#include <unordered_map>

namespace engine {

namespace {

Vec3 lerp(const Vec3& a, const Vec3& b, double t) {
    return a + (b - a) * t;
}

}  // namespace

void interpolateFrame(const FrameExtract& previous, const FrameExtract& latest, double blend,
                      FrameExtract& out) {
    out = latest;
    if (blend >= 1.0) return;
    // Items come in hierarchy order, which rarely changes between two steps: try the same index
    // first and look the object up only when the lists differ there.
    std::unordered_map<std::uint64_t, std::size_t> where;
    auto find = [&](std::size_t i, std::uint64_t id) -> const DrawItem* {
        if (i < previous.items.size() && previous.items[i].objectId == id) return &previous.items[i];
        if (where.empty())
            for (std::size_t k = 0; k < previous.items.size(); ++k)
                where.emplace(previous.items[k].objectId, k);
        auto it = where.find(id);
        return it == where.end() ? nullptr : &previous.items[it->second];
    };
    for (std::size_t i = 0; i < out.items.size(); ++i) {
        DrawItem& item = out.items[i];
        if (const DrawItem* before = find(i, item.objectId)) {
            // What did not move keeps its pose to the last bit (both blends give back equal ends
            // exactly): the renderer keeps objects that stand still only while their poses compare equal.
            item.position = lerp(before->position, item.position, blend);
            item.rotation = slerp(before->rotation, item.rotation, blend);
        }
    }
    // A camera cut (another camera took over) is not blended: it would sweep across the level.
    if (previous.camera.objectId == latest.camera.objectId) {
        out.camera.position = lerp(previous.camera.position, latest.camera.position, blend);
        out.camera.rotation = slerp(previous.camera.rotation, latest.camera.rotation, blend);
        out.camera.fieldOfView =
            previous.camera.fieldOfView + (latest.camera.fieldOfView - previous.camera.fieldOfView) * blend;
    }
}

}  // namespace engine

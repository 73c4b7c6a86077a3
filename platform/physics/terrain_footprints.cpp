#include "platform/physics/terrain_footprints.h"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_body.h"

namespace engine {

namespace {

bool within(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

// A component by its registered name, so that this room needs none of the rooms that define them.
const Component* named(const GameObject& object, const char* className) {
    for (const auto& c : object.components())
        if (c->classInfo() && c->classInfo()->name() == className) return c.get();
    return nullptr;
}

// Roads carry the map's road mark; gravel lines their edges.
bool isRoad(const GameObject& object) {
    const Component* mark = named(object, "MapMark");
    if (!mark) return false;
    const FieldInfo* kind = mark->classInfo()->field("kind");
    Scalar value;
    if (!kind || kind->get(*mark, -1, value)) return false;
    const auto* text = std::get_if<std::string>(&value);
    return text && *text == "road";
}

terrain::Footprint boxPlan(const GameObject& object, const BoxCollider& box, bool road) {
    const Quat turn = object.rotation();
    const Vec3 middle = object.transformPoint(box.center);
    // The box's heading on the ground; a box standing on its end is headed by its x axis.
    Vec3 ahead = turn * Vec3::forward();
    if (std::hypot(ahead.x, ahead.z) < 1e-6) ahead = turn * Vec3::right();
    const double length = std::hypot(ahead.x, ahead.z);
    const double vx = ahead.x / length, vz = ahead.z / length;  // its z axis on the ground
    const double ux = vz, uz = -vx;                             // its x axis, a quarter turn back
    // The plan of all eight corners in that frame: exact for a box turned about the vertical only, and
    // never smaller than the box for one tipped over.
    double halfX = 0, halfZ = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{(corner & 1 ? 0.5 : -0.5) * box.size.x, (corner & 2 ? 0.5 : -0.5) * box.size.y,
                         (corner & 4 ? 0.5 : -0.5) * box.size.z};
        const Vec3 offset = turn * local;
        halfX = std::max(halfX, std::abs(offset.x * ux + offset.z * uz));
        halfZ = std::max(halfZ, std::abs(offset.x * vx + offset.z * vz));
    }
    const double yaw = std::atan2(vx, vz) * 180.0 / 3.14159265358979323846;
    return terrain::boxFootprint(middle.x, middle.z, halfX, halfZ, yaw, road);
}

}  // namespace

std::vector<terrain::Footprint> groundFootprints(const Scene& scene, const GameObject& terrainObject) {
    std::vector<terrain::Footprint> out;
    scene.forEachObject([&](GameObject& object) {
        if (within(object, terrainObject) || named(object, "ScreenRect")) return true;
        const Vec3 at = object.position();
        if (!std::isfinite(at.x) || !std::isfinite(at.z)) return true;
        out.push_back(terrain::pointFootprint(at.x, at.z));
        if (auto* box = object.getComponent<BoxCollider>()) {
            const terrain::Footprint plan = boxPlan(object, *box, !box->isTrigger && isRoad(object));
            if (std::isfinite(plan.halfX) && std::isfinite(plan.halfZ) && std::isfinite(plan.x) &&
                std::isfinite(plan.z))
                out.push_back(plan);
        }
        return true;
    });
    return out;
}

}  // namespace engine

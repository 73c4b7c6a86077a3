/*
 * Registers the fields of both drive-line components by name and turns a line's waypoints into
 * plain object pointers, taking them from the list or, when that is empty, from the object's
 * children.
 */
#include "platform/vehicle/drive_line.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace engine {

REGISTER_CLASS(DriveLinePoint) {
    c.field("at", &DriveLinePoint::at)
        .field("speedKmh", &DriveLinePoint::speedKmh)
        .field("radius", &DriveLinePoint::radius)
        .field("stop", &DriveLinePoint::stop)
        .field("reverse", &DriveLinePoint::reverse)
        .field("lineUp", &DriveLinePoint::lineUp)
        .field("headingTolerance", &DriveLinePoint::headingTolerance)
        .field("lineUpMetres", &DriveLinePoint::lineUpMetres)
        .field("press", &DriveLinePoint::press)
        .field("waitSeconds", &DriveLinePoint::waitSeconds)
        .field("holdSeconds", &DriveLinePoint::holdSeconds);
}

REGISTER_CLASS(DriveLine) {
    c.field("waypoints", &DriveLine::waypoints)
        .field("cruiseKmh", &DriveLine::cruiseKmh)
        .field("arriveMetres", &DriveLine::arriveMetres)
        .field("buttons", &DriveLine::buttons)
        .field("reactionSeconds", &DriveLine::reactionSeconds)
        .field("stuckSeconds", &DriveLine::stuckSeconds)
        .field("resultSeconds", &DriveLine::resultSeconds);
}

// The pointers are borrowed and good only while the objects live; DriveLineFollower turns them
// into weak references before keeping them.
std::vector<GameObject*> DriveLine::points() const {
    std::vector<GameObject*> out;
    if (waypoints.empty()) {
        for (auto& child : gameObject().children()) out.push_back(child.get());
    } else {
        // Null entries keep their place, so an index here equals the index in `waypoints` and a
        // fault can name the bad entry.
        for (auto& point : waypoints) out.push_back(point.get());
    }
    return out;
}

}  // namespace engine

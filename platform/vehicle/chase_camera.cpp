#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

REGISTER_CLASS(ChaseCamera) {
    c.field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("pitchAngle", &ChaseCamera::pitchAngle)
        .field("minimumFOV", &ChaseCamera::minimumFOV)
        .field("maximumFOV", &ChaseCamera::maximumFOV)
        .field("turnFollowing", &ChaseCamera::turnFollowing)
        .field("framesLoad", &ChaseCamera::framesLoad)
        .field("fieldOfView", &ChaseCamera::fieldOfView)
        .op("nextView", &ChaseCamera::nextView)
        .slot(&ChaseCamera::Instance, "Instance");
}

namespace {
constexpr double kPi = 3.14159265358979323846;
// The near and far views, as shares of the chase view's distance and height.
constexpr double kNearShare = 0.65, kFarShare = 1.5;
// The driver's view: just ahead of the cab's front at the windscreen's height (a share of the cab's
// top), looking a little down the road. Ahead of the front, because from the seat itself the cab's
// own boxes would fill the picture.
// Where the camera looks out from to see whether a wall stands between it and the truck: above the
// truck's origin, inside or over its cab. The room it keeps from every wall, a ball round it that
// holds its near plane at the widest view and screen, so no wall beside it is cut open either; and
// how far short of the wall it stops besides.
constexpr double kLookOut = 2.0, kEyeRoom = 0.6, kWallMargin = 0.1;
// Pulled in close behind the truck, the camera rises by up to this much, so that it looks at the
// road ahead over the cab rather than into the back of the truck's own body.
constexpr double kRise = 4.0;
// How quickly the camera goes back out once the wall is passed, as a share of its way per second:
// pulled in at once (it must never show the inside of a wall), let out smoothly.
constexpr double kLetOut = 1.5;
constexpr double kCabEyeShare = 0.85, kCabAhead = 0.15, kCabPitch = 4.0;

// How far the load hitched behind the truck reaches behind it (its back end) and above it (its roof),
// from its solid boxes; nothing when there is none or it is not shown.
// The eye of the cab view in the truck's own space, from the truck's own solid boxes (not its load's).
Vec3 cabEye(const GameObject& truck) {
    double front = 0, top = 0;
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (&o != &truck && o.getComponent<Rigidbody>()) return;  // a body of its own rides apart
        if (const auto* box = o.getComponent<BoxCollider>(); box && box->enabled && !box->isTrigger)
            for (const double sy : {-0.5, 0.5})
                for (const double sz : {-0.5, 0.5}) {
                    const Vec3 world =
                        o.transformPoint(box->center + Vec3{0, sy * box->size.y, sz * box->size.z});
                    const Vec3 corner = truck.rotation().inverse() * (world - truck.position());
                    front = std::max(front, corner.z);
                    top = std::max(top, corner.y);
                }
        for (const auto& child : o.children()) visit(*child);
    };
    visit(truck);
    return {0, std::max(1.5, top * kCabEyeShare), front + kCabAhead};
}

void loadReach(const GameObject& body, const VehicleController& truck, double& behind, double& above) {
    const GameObject* load = truck.towedLoad.get();
    if (!load || !load->activeInHierarchy()) return;
    const Vec3 ahead = body.forward();
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (const auto* box = o.getComponent<BoxCollider>(); box && box->enabled && !box->isTrigger)
            for (const double sx : {-0.5, 0.5})
                for (const double sy : {-0.5, 0.5})
                    for (const double sz : {-0.5, 0.5}) {
                        const Vec3 corner = o.transformPoint(
                            box->center + Vec3{sx * box->size.x, sy * box->size.y, sz * box->size.z});
                        const Vec3 off = corner - body.position();
                        behind = std::max(behind, -dot(off, ahead));
                        above = std::max(above, off.y);
                    }
        for (const auto& child : o.children()) visit(*child);
    };
    visit(*load);
}
}  // namespace

// After the frame's physics and scripts, so it sees where the truck ended up.
void ChaseCamera::LateUpdate() {
    VehicleController* truck = activeTruck(gameObject().scene());
    if (!truck) return;
    const GameObject& body = truck->gameObject();
    const Vec3 ahead = body.forward();
    // A truck on its nose or back has no heading; keep the last one. A truck going straight keeps
    // the heading it had, and its angle is not worked out again.
    double targetYaw = yaw_;
    if (ahead.x * ahead.x + ahead.z * ahead.z > 1e-6) {
        if (!hasHeading_ || ahead.x != headingX_ || ahead.z != headingZ_) {
            headingX_ = ahead.x;
            headingZ_ = ahead.z;
            headingYaw_ = std::atan2(ahead.x, ahead.z) * 180.0 / kPi;
            hasHeading_ = true;
        }
        targetYaw = headingYaw_;
    }
    if (!placed_ || turnFollowing <= 0) {
        yaw_ = targetYaw;
        placed_ = true;
    } else {
        const double dt = engine().time().deltaTime;
        if (dt != followSeconds_ || turnFollowing != followRate_) {
            followSeconds_ = dt;
            followRate_ = turnFollowing;
            followShare_ = 1.0 - std::exp(-turnFollowing * dt);
        }
        double turn = targetYaw - yaw_;
        if (std::abs(turn) > 180.0) turn -= 360.0 * std::nearbyint(turn / 360.0);  // the short way round
        yaw_ += turn * followShare_;
    }
    if (!hasMade_ || madePitch_ != pitchAngle || madeYaw_ != yaw_) {
        const double radians = yaw_ * kPi / 180.0;
        back_ = {-std::sin(radians), 0, -std::cos(radians)};
        if (!hasPitch_ || pitchMade_ != pitchAngle) {
            pitch_ = Quat::axisAngle(Vec3::right(), pitchAngle);
            pitchMade_ = pitchAngle;
            hasPitch_ = true;
        }
        made_ = Quat::axisAngle(Vec3::up(), yaw_) * pitch_;  // the same turn as Quat::euler(pitch, yaw, 0)
        madePitch_ = pitchAngle;
        madeYaw_ = yaw_;
        hasMade_ = true;
    }
    double behind = 0, above = 0;
    if (framesLoad) loadReach(body, *truck, behind, above);
    if (view_ == View::Cab) {
        const Quat seat = body.rotation() * Quat::axisAngle(Vec3::right(), kCabPitch);
        if (cabFor_ != &body) {
            cabEye_ = cabEye(body);
            cabFor_ = &body;
        }
        gameObject().setWorldPose(body.transformPoint(cabEye_), seat);
    } else {
        const double share = view_ == View::Near ? kNearShare : view_ == View::Far ? kFarShare : 1.0;
        const Vec3 wanted =
            body.position() + back_ * (distance * share + behind) + Vec3::up() * (height * share + above);
        gameObject().setWorldPose(clearOfScenery(body.position() + Vec3::up() * kLookOut, wanted), made_);
    }
    const double share = truck->topSpeedKmh > 0
                             ? std::clamp(std::abs(truck->lastStepSpeedKmh()) / truck->topSpeedKmh, 0.0, 1.0)
                             : 0;
    fieldOfView = minimumFOV + (maximumFOV - minimumFOV) * share;
}

// Pulled in along the way from `from` toward `wanted` to stop short of the first wall or building, so
// the camera never sits inside one nor close enough beside one to see into it; let back out smoothly
// once the way is clear. The further it is pulled in, the higher it rises over the truck.
Vec3 ChaseCamera::clearOfScenery(const Vec3& from, const Vec3& wanted) {
    const PhysicsWorld* world = PhysicsWorld::of(engine());
    const Vec3 way = wanted - from;
    const double length = std::sqrt(dot(way, way));
    if (!world || length < 1e-6) return wanted;
    double free = 1.0;
    if (auto hit = world->scenerySweep(from, wanted, kEyeRoom))
        free = std::max(0.0, *hit * length - kWallMargin) / length;
    const double dt = engine().time().deltaTime;
    reach_ = free < reach_ ? free : std::min(free, reach_ + kLetOut * std::max(0.0, dt));
    const Vec3 eye = from + way * reach_;
    const double rise = (1.0 - reach_) * kRise;
    if (rise < 1e-3) return eye;
    // Under a bridge or a roof it rises only as far as there is room.
    double up = rise;
    if (auto hit = world->scenerySweep(eye, eye + Vec3::up() * rise, kEyeRoom))
        up = std::max(0.0, *hit * rise - kWallMargin);
    return eye + Vec3::up() * up;
}

void ChaseCamera::nextView() {
    cabFor_ = nullptr;  // the truck may have changed its boxes meanwhile
    switch (view_) {
        case View::Chase:
            view_ = View::Near;
            break;
        case View::Near:
            view_ = View::Far;
            break;
        case View::Far:
            view_ = View::Cab;
            break;
        case View::Cab:
            view_ = View::Chase;
            break;
    }
    startView = view_;
    if (viewChosen) viewChosen(view_);
}

const char* ChaseCamera::viewName(View view) {
    switch (view) {
        case View::Near:
            return "near";
        case View::Far:
            return "far";
        case View::Cab:
            return "cab";
        case View::Chase:
            break;
    }
    return "chase";
}

std::optional<ChaseCamera::View> ChaseCamera::viewNamed(std::string_view name) {
    for (View v : {View::Chase, View::Near, View::Far, View::Cab})
        if (name == viewName(v)) return v;
    return std::nullopt;
}

}  // namespace engine

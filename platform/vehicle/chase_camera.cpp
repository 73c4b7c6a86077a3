#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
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
        .slot(&ChaseCamera::Instance, "Instance");
}

namespace {
constexpr double kPi = 3.14159265358979323846;

// How far the load hitched behind the truck reaches behind it (its back end) and above it (its roof),
// from its solid boxes; nothing when there is none or it is not shown.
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
    gameObject().setWorldPose(body.position() + back_ * (distance + behind) + Vec3::up() * (height + above),
                              made_);
    const double share = truck->topSpeedKmh > 0
                             ? std::clamp(std::abs(truck->lastStepSpeedKmh()) / truck->topSpeedKmh, 0.0, 1.0)
                             : 0;
    fieldOfView = minimumFOV + (maximumFOV - minimumFOV) * share;
}

}  // namespace engine

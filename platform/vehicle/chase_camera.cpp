#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

REGISTER_CLASS(ChaseCamera) {
    c.field("distance", &ChaseCamera::distance)
        .field("height", &ChaseCamera::height)
        .field("pitchAngle", &ChaseCamera::pitchAngle)
        .field("minimumFOV", &ChaseCamera::minimumFOV)
        .field("maximumFOV", &ChaseCamera::maximumFOV)
        .field("turnFollowing", &ChaseCamera::turnFollowing)
        .field("fieldOfView", &ChaseCamera::fieldOfView)
        .slot(&ChaseCamera::Instance, "Instance");
}

namespace {
constexpr double kPi = 3.14159265358979323846;
}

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
    gameObject().setWorldPose(body.position() + back_ * distance + Vec3::up() * height, made_);
    const double share = truck->topSpeedKmh > 0
                             ? std::clamp(std::abs(truck->lastStepSpeedKmh()) / truck->topSpeedKmh, 0.0, 1.0)
                             : 0;
    fieldOfView = minimumFOV + (maximumFOV - minimumFOV) * share;
}

}  // namespace engine

/*
 * Ties a particle emitter to one wheel of the nearest vehicle above it in the hierarchy. Awake
 * checks the fields once and keeps the verdict in faulty_; Update reads that verdict each frame,
 * so a field changed after Awake is not checked again. Update switches the emitter off before it
 * tests anything about the truck, and back on only at its end, so a return in between leaves no
 * dust.
 */
#include "platform/vehicle/wheel_dust.h"

#include <algorithm>
#include <cmath>

#include "platform/components/particle_emitter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "platform/services/debug_log.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {

REGISTER_CLASS(WheelDust) {
    c.field("wheel", &WheelDust::wheel)
        .field("surfaces", &WheelDust::surfaces)
        .field("minSpeedKmh", &WheelDust::minSpeedKmh)
        .field("fullSpeedKmh", &WheelDust::fullSpeedKmh);
}

// Gives back the first fault it meets, in the order wheel, surfaces, speeds, so a second fault
// shows only once the first is mended.
std::string WheelDust::fault() const {
    if (wheel < 0) return "WheelDust.wheel takes a wheel's index, 0 or more";
    for (const std::string& kind : surfaces) {
        const auto& kinds = BoxCollider::surfaceKinds();
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            return "WheelDust.surfaces holds \"" + kind + "\", which is not a surface kind";
    }
    if (!std::isfinite(minSpeedKmh) || minSpeedKmh < 0) return "WheelDust.minSpeedKmh takes km/h, 0 or more";
    // The strict order of the two speeds keeps the divisor of the boost in Update above zero.
    if (!std::isfinite(fullSpeedKmh) || fullSpeedKmh <= minSpeedKmh)
        return "WheelDust.fullSpeedKmh takes km/h, more than minSpeedKmh";
    return {};
}

void WheelDust::Awake() {
    const std::string why = fault();
    faulty_ = !why.empty();
    if (faulty_) engine().log().write("data fault on " + gameObject().path() + ": " + why);
}

bool WheelDust::raisesDust(const std::string& surface) const {
    return !surface.empty() && std::find(surfaces.begin(), surfaces.end(), surface) != surfaces.end();
}

void WheelDust::Update() {
    auto* emitter = gameObject().getComponent<ParticleEmitter>();
    if (!emitter) return;
    const VehicleController* truck = nullptr;
    for (const GameObject* o = gameObject().parent(); o && !truck; o = o->parent())
        truck = o->getComponent<VehicleController>();
    emitter->on = false;
    emitter->boost = 0;
    if (faulty_ || !truck) return;
    truck->wheelStates(states_);
    // The list is empty while the world does not know the truck, and the index may also exceed the
    // truck's wheel count.
    if (static_cast<std::size_t>(wheel) >= states_.size()) return;
    const WheelState& state = states_[static_cast<std::size_t>(wheel)];
    // Puffs are born where the tyre meets the ground, a little above it so that they do not start
    // buried; the truck drives on and leaves them behind.
    gameObject().setPosition(state.position -
                             truck->gameObject().rotation() * Vec3::up() * (truck->wheelRadius * 0.7));
    // The speed is negative in reverse; its size alone decides, so backing up raises dust too.
    const double kmh = std::abs(truck->speedKmh());
    if (!state.onGround || !raisesDust(state.surface) || kmh < minSpeedKmh) return;
    emitter->on = true;
    // With the default 3 and 45 km/h, a truck at 24 km/h gets (24 - 3) / (45 - 3) = 0.5.
    emitter->boost = std::clamp((kmh - minSpeedKmh) / (fullSpeedKmh - minSpeedKmh), 0.0, 1.0);
}

}  // namespace engine

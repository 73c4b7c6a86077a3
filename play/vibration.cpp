/*
 * Both functions end in one pulse call behind a mute check that reads the store each time, so a
 * changed setting counts from the next call.
 */
#include "play/vibration.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/services/services.h"
#include "platform/vehicle/vehicle_controller.h"
#include "progress/keys.h"

namespace game {

void vibrate(engine::Engine& engine, engine::VibrationCause cause) {
    if (engine.store().ReadInt(keys::mute) == 1) return;
    engine.services().vibration.pulse(cause);
}

void vibrateIfCrash(engine::Engine& engine, const engine::GameObject& truck) {
    const auto* controller = truck.getComponent<engine::VehicleController>();
    // The absolute value makes -12 count like 12; an object without a controller gives no pulse.
    if (controller && std::abs(controller->speedKmh()) >= kCrashKmh)
        vibrate(engine, engine::VibrationCause::Crash);
}

}  // namespace game

#pragma once

// The phone's vibration on a crash, a fail and a coupling, in both modes. It goes with the sound
// setting: a player who silenced the game ("mute" 1) feels nothing either.

#include "platform/services/vibration.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// A truck that hits something at this speed or more (km/h) has crashed; slower is a nudge.
inline constexpr double kCrashKmh = 12;

void vibrate(engine::Engine& engine, engine::VibrationCause cause);
// For a truck's solid contact: a crash pulse when the truck on `truck` was going fast enough.
void vibrateIfCrash(engine::Engine& engine, const engine::GameObject& truck);

}  // namespace game

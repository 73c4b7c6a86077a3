#include "platform/input/screen_awake.h"

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/modal.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine::input {

namespace {
// The levels' pause runs the clock at 0.002 and a mode 2 result at 0; a played level runs at 1.
constexpr double kPlayedTimeScale = 0.5;
}  // namespace

bool keepScreenAwake(const Engine& engine) {
    const Scene* scene = engine.activeScene();
    if (!scene || engine.timeScale() < kPlayedTimeScale) return false;
    if (engine.inputStage() && inputOf(engine).away()) return false;
    // A panel over the drive (pause, win, fail, instructions) takes the player's hands off it.
    return activeTruck(*scene) && !ui::topModal(*scene);
}

}  // namespace engine::input

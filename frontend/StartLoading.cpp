/*
 * Start only launches the sequence; the scene load sits after the co_await, so it cannot run until
 * the wait has ended.
 */
#include "frontend/StartLoading.h"

#include "frontend/scene_numbers.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(StartLoading) {}

namespace {
constexpr double kSplashSeconds = 3;
}

void StartLoading::Start() {
    DelayFtn();
}

engine::Sequence StartLoading::DelayFtn() {
    co_await engine::WaitSeconds(kSplashSeconds);
    engine().LoadScene(scenes::kMenuName);
}

}  // namespace game

// Every Engine of this build hears the player through this room's input system.

#include "platform/core/input_stage.h"
#include "platform/input/input_system.h"

namespace engine::input {
namespace {

[[maybe_unused]] const bool registered = [] {
    defaultInputFactory() = []() -> std::unique_ptr<InputStage> { return std::make_unique<InputSystem>(); };
    return true;
}();

}  // namespace
}  // namespace engine::input

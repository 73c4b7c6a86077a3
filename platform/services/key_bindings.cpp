/*
 * Gives each drive action one changeable key and at most one fixed arrow. The tables are indexed
 * by the enum's value, so their order must follow DriveAction. bind() swaps keys between actions
 * to keep them distinct, and lookups compare names exactly, case included.
 */
#include "platform/services/key_bindings.h"

namespace engine {

namespace {
constexpr std::array<const char*, kDriveActions> kNames = {"accelerate", "brake",   "steerLeft", "steerRight",
                                                           "handbrake",  "reverse", "camera"};
constexpr std::array<const char*, kDriveActions> kDefaults = {"W", "S", "A", "D", "Space", "R", "C"};
// The arrow of each action, or nothing.
constexpr std::array<const char*, kDriveActions> kArrows = {"Up", "Down", "Left", "Right", "", "", ""};
}  // namespace

const char* actionName(DriveAction action) {
    return kNames[static_cast<std::size_t>(action)];
}

std::optional<DriveAction> actionNamed(std::string_view name) {
    for (std::size_t i = 0; i < kDriveActions; ++i)
        if (name == kNames[i]) return static_cast<DriveAction>(i);
    return std::nullopt;
}

KeyBindings::KeyBindings() {
    for (std::size_t i = 0; i < kDriveActions; ++i) keys_[i] = kDefaults[i];
}

void KeyBindings::bind(DriveAction action, const std::string& key) {
    if (key.empty() || reserved(key)) return;
    std::string& mine = keys_[index(action)];
    // With the defaults, binding "S" to Accelerate first gives Brake the old "W". This must run
    // before `mine` is overwritten, or the old key would be lost.
    for (std::string& other : keys_)
        if (&other != &mine && other == key) other = mine;
    mine = key;
}

bool KeyBindings::works(DriveAction action, std::string_view key) const {
    return key == keys_[index(action)] || key == kArrows[index(action)];
}

bool KeyBindings::drives(std::string_view key) const {
    // Counts the actions up to SteerRight only, so under the defaults "Space", "R" and "C" give
    // false.
    for (std::size_t i = 0; i < kDriveActions; ++i)
        if (i <= index(DriveAction::SteerRight) && works(static_cast<DriveAction>(i), key)) return true;
    return false;
}

bool KeyBindings::reserved(std::string_view key) {
    for (const char* k :
         {"Escape", "Return", "Tab", "H", "Up", "Down", "Left", "Right", "Left Shift", "Right Shift"})
        if (key == k) return true;
    return false;
}

}  // namespace engine

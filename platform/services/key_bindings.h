#pragma once

// The keyboard keys that drive the truck, one per action, which the player may change on the settings
// page. The arrow keys drive too, always: they also walk through the buttons of a menu, so they are no
// key a player could lose. The defaults are the keys the game has always had.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DriveAction { Accelerate, Brake, SteerLeft, SteerRight, Handbrake, Reverse, Camera };
inline constexpr std::size_t kDriveActions = 7;

// The action's name in the settings file's "keys" section ("accelerate", "brake", ...).
const char* actionName(DriveAction action);
std::optional<DriveAction> actionNamed(std::string_view name);

class KeyBindings {
  public:
    // W, S, A, D, Space, R, C.
    KeyBindings();

    const std::string& key(DriveAction action) const { return keys_[index(action)]; }
    // Binds `key` to `action`; an action that had it before takes the action's old key, so that no
    // two actions share a key and none is left without one.
    void bind(DriveAction action, const std::string& key);
    // Whether `key` works `action`: its bound key, or its arrow.
    bool works(DriveAction action, std::string_view key) const;
    // Whether `key` drives the truck at all.
    bool drives(std::string_view key) const;
    // Keys the game keeps for itself (menus, pause, horn), which cannot be bound.
    static bool reserved(std::string_view key);

    bool operator==(const KeyBindings&) const = default;

  private:
    static std::size_t index(DriveAction a) { return static_cast<std::size_t>(a); }
    std::array<std::string, kDriveActions> keys_;
};

// The bindings of one process, as a service: the settings page changes them, the input reads them.
struct DriveKeys {
    KeyBindings bindings;
    // Who keeps them when the player changes one (the settings file; nobody in scenarios and tests).
    std::function<void(const KeyBindings&)> keep;
    // While set, the next key pressed goes here instead of the game (Escape gives an empty name: the
    // player changed their mind): how the settings page learns a new key for an action.
    std::function<void(const std::string&)> takeNext;
};

}  // namespace engine

#pragma once

// The headless demo that plain `truckgame` plays while the game has no window: level 0 of mode 1, driven
// by the autopilot along the guide arrow, checkpoint after checkpoint, to the finish, with what happens
// printed as it happens. It ends by itself with the level's result.

#include <optional>
#include <ostream>

#include "app/launch_options.h"
#include "platform/core/scene_library.h"

namespace app {

// Exit codes of the demo: the level won, the level failed (or the autopilot got nowhere), the demo
// could not start.
inline constexpr int kDemoWon = 0;
inline constexpr int kDemoFailed = 1;
inline constexpr int kDemoCannotStart = 2;

// Plays the demo when `scenes` holds the mode 1 level scene (build index 2, with its level manager);
// returns no value, having done nothing, when it does not (a test's own scenes folder).
//
// The demo's progress goes to a throwaway store unless --store names one: points and unlocks that
// nobody played for must not turn up in the player's own progress.
std::optional<int> playDemo(const LaunchOptions& options, engine::SceneLibrary& scenes, std::ostream& out,
                            std::ostream& err);

}  // namespace app

#pragma once

// The QA bot, `truckgame --headless --autoplay MODE:LEVEL`: plays one level as a player would, along the
// level's drive line (platform/vehicle/drive_line.h), printing each step, and ends with
// `autoplay: mode M level L: Win after T s, score S` or with what stopped it. docs/autoplay.md has the
// whole story.

#include <ostream>
#include <string>

#include "app/launch_options.h"

namespace app {

// Exit codes: the level won; not won (failed, countdown out, stuck, no drive line, no result in time);
// bad arguments or a game that cannot start.
inline constexpr int kAutoplayWon = 0;
inline constexpr int kAutoplayNotWon = 1;
inline constexpr int kAutoplayCannotStart = 2;

// Headless play stops after this many frames when --frames does not say otherwise: 20 minutes of play,
// far beyond any countdown, for a level whose countdown the data made endless.
inline constexpr long long kAutoplayFrames = 20LL * 60 * 60;

int autoplay(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app

#pragma once

#include <ostream>

#include "app/launch_options.h"

namespace app {

// Where the game starts when it is played rather than driven by a scenario: on the player's store (or
// --store), from build index 0. There is no window yet, so it runs headless: frames of 1/60 s until the
// game asks to quit or --frames have run, with the debug log on `out`. The windowed game replaces this.
int play(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app

#pragma once

#include <ostream>

#include "app/launch_options.h"
#include "app/screen.h"

namespace app {

// The game played rather than driven by a scenario: on the player's store (or --store), from build
// index 0 (or --scene). With a screen, in its window until it is closed or the game quits (or --frames
// steps have run); without one (--headless), frames of 1/60 s until the game asks to quit or --frames
// have run, with the debug log on `out`.
int play(const LaunchOptions& options, Screen* screen, std::ostream& out, std::ostream& err);

// --screenshot FILE --scene I: loads scene I on a throwaway store (or --store), runs --frames frames
// in the window and writes the last picture.
int takeScreenshot(const LaunchOptions& options, Screen& screen, std::ostream& out, std::ostream& err);

}  // namespace app

#pragma once

#include <iosfwd>

#include "app/screen.h"

namespace app {

// The whole program: reads the arguments and runs what they ask for. Help and results go to `out`,
// argument errors to `err`. Exit codes: 0 done, 1 a scenario expectation failed or a scene is bad,
// 2 bad arguments, a malformed scenario, or no window for a run that needs one, 128 + N ended early by
// signal N (SIGINT, SIGTERM). `openScreen` opens the game's window; without it (the tests' own builds)
// only headless runs are possible.
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   const ScreenOpener& openScreen = {});

}  // namespace app

#pragma once

#include <ostream>

#include "app/launch_options.h"
#include "app/screen.h"

namespace app {

// --headless --scenario FILE...: runs each scenario on a fresh game (statics reset, a new engine, and a
// new throwaway store unless --store names one) and stops at the first that does not pass. Returns that
// scenario's exit code (0 when all pass; 1 an expectation failed; 2 malformed), or 2 when the scenes
// folder, store or log cannot be used. With a screen, every frame is drawn in the window as it runs
// (frames still of exactly 1/60 s) and `screenshot` lines write the picture; without, headless.
int runScenarios(const LaunchOptions& options, Screen* screen, std::ostream& out, std::ostream& err);

}  // namespace app

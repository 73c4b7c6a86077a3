#pragma once

#include <ostream>

#include "app/launch_options.h"

namespace app {

// --headless --scenario FILE...: runs each scenario on a fresh game (statics reset, a new engine, and a
// new throwaway store unless --store names one) and stops at the first that does not pass. Returns that
// scenario's exit code (0 when all pass; 1 an expectation failed; 2 malformed), or 2 when the scenes
// folder, store or log cannot be used.
int runScenarios(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app

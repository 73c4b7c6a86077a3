#pragma once

#include <ostream>

#include "app/launch_options.h"

namespace app {

// --check-scenes: builds every scene of the build list and prints what is wrong with each. 0 when all
// are sound, 1 when any is not (or the build list itself is broken).
int checkScenes(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app

#pragma once

#include <ostream>

#include "app/launch_options.h"

namespace app {

// --rebuild-paths: rebuilds the node list `path_objs` of every EditorPath in the scenes of the build list
// from the path's active descendants, and writes each changed scene file back in place (atomically, with
// nothing but those lists changed), printing what changed. 0 when every path is up to date afterwards;
// 1 when a scene does not load, a file cannot be written, or a stale list lies where it cannot write.
int rebuildPaths(const LaunchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app

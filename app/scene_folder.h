#pragma once

#include <memory>
#include <ostream>

#include "app/launch_options.h"
#include "platform/scenefile/json_scene_library.h"

namespace app {

// The scenes folder of the run (--scenes, or the shipped one) as the game's scene library. On failure
// the cause goes to `err`, naming the folder, and the result is null.
std::unique_ptr<engine::JsonSceneLibrary> openScenes(const LaunchOptions& options, std::ostream& err);

}  // namespace app

#pragma once

#include <memory>
#include <ostream>

#include "app/launch_options.h"
#include "platform/scenefile/json_scene_library.h"

namespace app {

// Finds the game's data folder (see data_folder.h) and sets options.dataFolder, and options.scenes to
// its scenes/ unless --scenes named a folder. When no scenes can be had, one line to `err` says where
// the game looked, and the result is false.
bool findGameData(LaunchOptions& options, std::ostream& err);

// The scenes folder of the run as the game's scene library. On failure the cause goes to `err`,
// naming the folder, and the result is null.
std::unique_ptr<engine::JsonSceneLibrary> openScenes(const LaunchOptions& options, std::ostream& err);

}  // namespace app

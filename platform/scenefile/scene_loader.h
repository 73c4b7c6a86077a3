#pragma once

// Builds a scene from a scene file (the format is described in docs/scene-format.md). Strict: any fault in
// the data fails the whole load with one message naming the file and line, the object path and the
// field, and no scene comes back. Nothing of the scene is started; the Engine does that.

#include <filesystem>
#include <string>

#include "platform/core/scene_library.h"

namespace engine {

struct SceneFileSource {
    // How messages name the scene file ("scenes/levels1.json").
    std::string displayName;
    // The folder that holds "templates/<Name>.json"; empty when no template files may be read.
    std::filesystem::path scenesDir;
    // How messages name that folder.
    std::string scenesDisplay;
};

// Builds the scene `sceneName` (build index `buildIndex`) from the text of a scene file.
SceneBuild loadSceneText(Engine& engine, std::string text, const SceneFileSource& source,
                         std::string sceneName, int buildIndex);

// Reads `file` (relative to `scenesDir`) and builds its scene.
SceneBuild loadSceneFile(Engine& engine, const std::filesystem::path& scenesDir, const std::string& file,
                         std::string sceneName, int buildIndex);

// How messages name a file in a scenes folder.
std::string sceneFileDisplay(const std::filesystem::path& scenesDir, const std::string& file);

}  // namespace engine

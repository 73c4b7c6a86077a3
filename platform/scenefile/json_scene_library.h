#pragma once

// The game's scenes as JSON files in a scenes folder: the build list scenes/build.json names them, and
// each scene file is read and built when the scene loads (so a designer's edit shows on the next load).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/scene_library.h"
#include "platform/scenefile/build_list.h"

namespace engine {

class JsonSceneLibrary final : public SceneLibrary {
  public:
    // Reads scenesDir/build.json. The error names the file and the entry that is wrong.
    static std::variant<std::unique_ptr<JsonSceneLibrary>, std::string> open(
        const std::filesystem::path& scenesDir);

    // Builds every scene of the list without starting it; every error message, empty when all load.
    std::vector<std::string> checkAll(Engine& engine);

    int count() const override;
    std::string nameOf(int buildIndex) const override;
    std::optional<int> indexOf(const std::string& name) const override;
    SceneBuild build(int buildIndex, Engine& engine) override;

    const std::filesystem::path& scenesDir() const { return scenesDir_; }
    // The scene file of that build index, relative to the scenes folder ("" when there is none).
    std::string fileOf(int buildIndex) const;

  private:
    JsonSceneLibrary(std::filesystem::path scenesDir, std::vector<scenefile::BuildEntry> entries)
        : scenesDir_(std::move(scenesDir)), entries_(std::move(entries)) {}

    const scenefile::BuildEntry* entry(int buildIndex) const;

    std::filesystem::path scenesDir_;
    std::vector<scenefile::BuildEntry> entries_;  // by build index
};

}  // namespace engine

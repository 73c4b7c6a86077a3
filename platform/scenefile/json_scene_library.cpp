/*
 * Holds the build list in memory and builds a scene from its file each time one is asked for; no
 * built scene is kept here. `open` creates the library from a list that was read without error,
 * and the lookups by index go through `entry`.
 */
#include "platform/scenefile/json_scene_library.h"

#include "platform/core/scene.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/services/printable_text.h"

namespace engine {

std::variant<std::unique_ptr<JsonSceneLibrary>, std::string> JsonSceneLibrary::open(
    const std::filesystem::path& scenesDir) {
    auto list = scenefile::readBuildList(scenesDir);
    // The list's names and files are quoted in its messages: one readable line, whatever they hold.
    if (auto* error = std::get_if<std::string>(&list)) return printable(*error);
    auto& entries = std::get<std::vector<scenefile::BuildEntry>>(list);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<JsonSceneLibrary>(new JsonSceneLibrary(scenesDir, std::move(entries)));
}

std::vector<std::string> JsonSceneLibrary::checkAll(Engine& engine) {
    std::vector<std::string> errors;
    // Errors are gathered rather than ending the loop, so one broken scene does not hide the next.
    for (const auto& e : entries_) {
        // Built and dropped: nothing of it is started, so no script runs.
        SceneBuild built = build(e.index, engine);
        if (!built.scene) errors.push_back(built.error);
    }
    return errors;
}

const scenefile::BuildEntry* JsonSceneLibrary::entry(int buildIndex) const {
    // The list is ordered from 0 without gaps, so a build index is also a position: with three
    // entries, 2 is the last valid one and 3 gives null.
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(buildIndex)];
}

int JsonSceneLibrary::count() const {
    return static_cast<int>(entries_.size());
}

std::string JsonSceneLibrary::nameOf(int buildIndex) const {
    const auto* e = entry(buildIndex);
    return e ? e->name : std::string();
}

std::string JsonSceneLibrary::fileOf(int buildIndex) const {
    const auto* e = entry(buildIndex);
    return e ? e->file : std::string();
}

std::optional<int> JsonSceneLibrary::indexOf(const std::string& name) const {
    // Names are unique in the list, so the first exact match is the only one.
    for (const auto& e : entries_)
        if (e.name == name) return e.index;
    return std::nullopt;
}

SceneBuild JsonSceneLibrary::build(int buildIndex, Engine& engine) {
    const auto* e = entry(buildIndex);
    if (!e) return {nullptr, "there is no scene with build index " + std::to_string(buildIndex)};
    return loadSceneFile(engine, scenesDir_, e->file, e->name, e->index);
}

}  // namespace engine

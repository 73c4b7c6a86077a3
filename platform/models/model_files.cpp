/*
 * Maps a scene's model name to a cached load result, checking the name's form before the loader
 * gets a path.
 */
#include "platform/models/model_files.h"

namespace engine::models {

namespace {

// A name of the game's data may not climb out of its folder.
bool safeRelative(const std::filesystem::path& p) {
    // "C:x.glb" is not absolute on Windows, yet its root name could make the later join drop the
    // folder.
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::filesystem::path modelsFolderOf(const std::filesystem::path& scenesFolder) {
    std::filesystem::path folder = scenesFolder;
    if (!folder.has_filename()) folder = folder.parent_path();  // "scenes/" names the same folder
    // Both "game/scenes" and "game/scenes/" give "game/assets/models".
    return folder.parent_path() / "assets" / "models";
}

const ModelLoad& ModelFiles::find(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    ModelLoad load;
    const std::filesystem::path relative(name);
    const std::string shown = "assets/models/" + name;
    if (!safeRelative(relative))
        load.error = shown + ": a model's name is a file inside assets/models/, without \"..\"";
    else if (relative.extension() != ".glb")
        load.error = shown + ": a model is a glTF binary file ending in .glb";
    else
        load = loadGlbFile(folder_ / relative, shown);
    // Map entries never move, so returned references survive later insertions. The key is the
    // exact spelling: "a.glb" and "./a.glb" load separately.
    return loaded_.emplace(name, std::move(load)).first->second;
}

}  // namespace engine::models

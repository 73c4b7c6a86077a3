#pragma once

// Where a scene's models are: the folder assets/models beside its scenes folder, in the source tree,
// in an install and in the browser's data alike. Each file is read once and kept, the good ones and
// the faults, so a broken model is reported once however many objects show it.

#include <filesystem>
#include <map>
#include <string>

#include "platform/models/glb_loader.h"

namespace engine::models {

std::filesystem::path modelsFolderOf(const std::filesystem::path& scenesFolder);

class ModelFiles {
  public:
    explicit ModelFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The model named as a scene names it ("truck_cabover.glb"), read now if it is new.
    const ModelLoad& find(const std::string& name);

  private:
    std::filesystem::path folder_;
    std::map<std::string, ModelLoad> loaded_;
};

}  // namespace engine::models

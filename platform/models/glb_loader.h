#pragma once

// Reads a glTF 2.0 binary model (.glb) into ModelData, turned into the game's frame. Whatever the
// bytes, the answer is a model or a text that says what is wrong with the file, never a crash: the
// models are data that players and tools can break.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/models/model_data.h"

namespace engine::models {

// What a model file may hold at most; a file past these is refused with the reason.
struct ModelLimits {
    static constexpr std::size_t kFileBytes = 64u << 20;
    static constexpr std::size_t kVertices = 1'000'000;
    static constexpr std::size_t kNodes = 4096;
    static constexpr std::size_t kMaterials = 256;
    static constexpr std::size_t kImages = 64;
    static constexpr int kImageSide = 4096;
};

struct ModelLoad {
    std::shared_ptr<const ModelData> model;  // null when the file cannot be used
    std::string error;                       // why not: "FILE: what is wrong"
};

// `name` is the file as the error should name it.
ModelLoad loadGlb(const unsigned char* bytes, std::size_t size, const std::string& name);
ModelLoad loadGlbFile(const std::filesystem::path& file, const std::string& name);

}  // namespace engine::models

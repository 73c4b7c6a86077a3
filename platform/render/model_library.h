#pragma once

// The renderer's models: each .glb read once (platform/models), each way a scene shows it (whole, one
// node, some nodes hidden) merged into a shape and uploaded once, its textures through the texture
// library. Meshes made in code (generated_mesh.h) are uploaded here too, once per content. A model that
// cannot be used is said once on the error stream and drawn as nothing, and the game goes on.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/draw_shape.h"
#include "platform/render/gpu_mesh.h"

namespace engine::render {

class TextureLibrary;

class ModelLibrary {
  public:
    // `meshes`: the renderer's meshes, the primitives first; the models' are added behind them.
    ModelLibrary(const std::filesystem::path& modelsFolder, TextureLibrary& textures,
                 std::vector<GpuMesh>& meshes);
    ~ModelLibrary();
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    // The shape of an item that has a model, made now if it is new; null when it cannot be drawn.
    // Also the shape of an item with a generated mesh: uploaded the first time its key is seen.
    const DrawShape* find(const DrawItem& item);

  private:
    const DrawShape* findGenerated(const GeneratedMesh& mesh);

    struct Files;
    std::unique_ptr<Files> files_;
    TextureLibrary& textures_;
    std::vector<GpuMesh>& meshes_;
    std::unordered_map<std::string, std::unique_ptr<DrawShape>> shapes_;  // null: a fault, said once
    std::unordered_set<std::string> reported_;
    // Uploaded meshes by model file and content: the four wheels of a truck, shown by four objects
    // through four nodes, are one mesh and one draw when they are alike.
    std::unordered_map<std::string, int> uploaded_;
    std::string key_;
};

}  // namespace engine::render

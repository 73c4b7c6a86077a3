/*
 * Turns a draw item into a shape: a centre, a radius and parts that pair an index into the
 * renderer's mesh list with a texture. A lookup first tries the shape cache under a text key; on a
 * miss it builds the parts, appends new meshes to the shared list and caches the result. Model
 * files and generated meshes share that cache and list. Shapes hold indices, so meshes already in
 * the list must keep their places.
 */
#include "platform/render/model_library.h"

#include <iostream>

#include "platform/models/model_files.h"
#include "platform/models/model_shape.h"
#include "platform/render/texture_library.h"

namespace engine::render {

namespace {

// A part's content in a few bytes: its texture, sidedness, sizes and a hash of its data (FNV-1a).
std::string contentKey(const models::ModelPart& part) {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    // The hash runs on from vertices to indices; the two counts in the key tell apart parts whose
    // bytes merely divide differently between them.
    mix(part.vertices.data(), part.vertices.size() * sizeof(float));
    mix(part.indices.data(), part.indices.size() * sizeof(std::uint32_t));
    return std::to_string(part.image) + (part.doubleSided ? "d" : "s") +
           std::to_string(part.vertices.size()) + "/" + std::to_string(part.indices.size()) + "/" +
           std::to_string(h);
}

}  // namespace

struct ModelLibrary::Files {
    explicit Files(const std::filesystem::path& folder) : files(folder) {}
    models::ModelFiles files;
};

// Textures and meshes are kept by reference, so both must outlive the library.
ModelLibrary::ModelLibrary(const std::filesystem::path& modelsFolder, TextureLibrary& textures,
                           std::vector<GpuMesh>& meshes)
    : files_(std::make_unique<Files>(modelsFolder)), textures_(textures), meshes_(meshes) {}

// Defined here because destroying the unique_ptr needs the complete Files type, which the header
// only declares.
ModelLibrary::~ModelLibrary() = default;

const DrawShape* ModelLibrary::find(const DrawItem& item) {
    if (item.generated) return findGenerated(*item.generated);
    key_.assign(item.model).append(1, '\n').append(item.node).append(1, '\n').append(item.hideNodes);
    if (auto it = shapes_.find(key_); it != shapes_.end()) return it->second.get();
    // The empty slot goes in before loading, so either failure below leaves a null that later
    // calls return at once, without another try or message.
    std::unique_ptr<DrawShape>& slot = shapes_[key_];
    const models::ModelLoad& load = files_->files.find(item.model);
    if (!load.model) {
        // Said once per model file, not once per way of showing it.
        if (reported_.insert(item.model).second)
            std::cerr << "truckgame: model " << load.error << "; its objects are not drawn\n";
        return nullptr;
    }
    models::ShapeChoice choice;
    choice.node = item.node;
    for (std::size_t at = 0; at < item.hideNodes.size();) {
        // A missing comma gives npos, cut to the length so the last name is still taken. "a,,b"
        // gives "a" from 0 to 1, nothing at 2, then "b" from 3 to 4.
        const std::size_t comma = std::min(item.hideNodes.find(',', at), item.hideNodes.size());
        if (comma > at) choice.hideNodes.push_back(item.hideNodes.substr(at, comma - at));
        at = comma + 1;
    }
    std::string error;
    auto shape = models::buildShape(*load.model, choice, error);
    if (!shape) {
        std::cerr << "truckgame: model assets/models/" << item.model << ": " << error
                  << "; the object is not drawn\n";
        return nullptr;
    }
    auto drawn = std::make_unique<DrawShape>();
    drawn->center = {shape->center[0], shape->center[1], shape->center[2]};
    drawn->radius = shape->radius;
    for (const models::ModelPart& part : shape->parts) {
        if (part.indices.empty()) continue;
        int texture = 0;
        if (part.image >= 0) {
            const models::ModelImage& image = load.model->images[static_cast<std::size_t>(part.image)];
            texture = textures_.add("model:" + item.model + "#" + std::to_string(part.image), image.width,
                                    image.height, image.rgba.data());
        }
        // The model name belongs in the key because image numbers count within one file.
        const std::string content = item.model + "\n" + contentKey(part);
        // The size before the append is the new mesh's index; for known content emplace keeps the
        // earlier index and nothing is uploaded.
        auto [at, isNew] = uploaded_.emplace(content, static_cast<int>(meshes_.size()));
        if (isNew)
            meshes_.push_back(uploadMesh(part.vertices, models::ModelPart::kFloatsPerVertex, part.indices,
                                         part.doubleSided));
        drawn->parts.push_back({at->second, texture});
    }
    slot = std::move(drawn);
    return slot.get();
}

static_assert(GeneratedPart::kFloatsPerVertex == models::ModelPart::kFloatsPerVertex,
              "a generated part's vertices are laid out as a model part's");

const DrawShape* ModelLibrary::findGenerated(const GeneratedMesh& mesh) {
    key_.assign("generated\n").append(mesh.key());
    if (auto it = shapes_.find(key_); it != shapes_.end()) return it->second.get();
    auto drawn = std::make_unique<DrawShape>();
    drawn->center = mesh.center();
    drawn->radius = mesh.radius();
    // These parts bypass uploaded_, so sharing rests on mesh.key() alone: two meshes with equal
    // keys both get the first one's shape.
    for (const GeneratedPart& part : mesh.parts()) {
        const int texture = part.texture.empty() ? 0 : textures_.find(part.texture);
        drawn->parts.push_back({static_cast<int>(meshes_.size()), texture});
        meshes_.push_back(
            uploadMesh(part.vertices, GeneratedPart::kFloatsPerVertex, part.indices, part.doubleSided));
    }
    std::unique_ptr<DrawShape>& slot = shapes_[key_];
    slot = std::move(drawn);
    return slot.get();
}

}  // namespace engine::render

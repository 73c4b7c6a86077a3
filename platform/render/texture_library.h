#pragma once

// The renderer's textures by name: made from code (procedural_textures.h) or read from a PNG file of
// the game's data. Each is made once, on first use, and kept. Number 0 is plain white, which is what an
// object without a texture gets, and what a texture that cannot be found is drawn with (said once).

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::render {

class TextureLibrary {
  public:
    explicit TextureLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // The texture's number, made now if it is new.
    int find(const std::string& name);
    // A texture from pixels (a model's embedded image), kept under `name`; the number it has if that
    // name is known already.
    int add(const std::string& name, int width, int height, const unsigned char* rgba);
    // The GL name of texture number `index`.
    unsigned glTexture(int index);

  private:
    unsigned upload(int width, int height, const unsigned char* rgba);

    std::filesystem::path folder_;
    std::unordered_map<std::string, int> byName_;
    std::vector<unsigned> textures_;  // by number; [0] the white one once made
};

}  // namespace engine::render

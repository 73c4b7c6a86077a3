/*
 * Turns texture names and raw pixels into OpenGL textures and hands out small numbers for them. A
 * number is a place in textures_, which only grows until the destructor deletes the GL names, so
 * it stays good for the object's life. byName_ remembers the answer for each name, and both ways
 * of getting a number ask it first. The white texel goes in before another texture can, which lets
 * 0 stand for failure too. An OpenGL context must be current for uploads and for destruction.
 */
#include "platform/render/texture_library.h"

#include <stb_image.h>

#include <iostream>

#include "platform/render/gl_api.h"
#include "platform/render/procedural_textures.h"

namespace engine::render {

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    // The length test comes first, since the subtraction would wrap round for a text shorter than
    // the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A name of the game's data may not climb out of its folder.
bool safeRelative(const std::filesystem::path& p) {
    // Joining a folder with an absolute path gives the absolute path alone, which would drop the
    // folder.
    if (p.is_absolute()) return false;
    // Whole parts are compared, so a..b.png passes and x/../y.png does not.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

TextureLibrary::~TextureLibrary() {
    for (unsigned t : textures_) {
        const GLuint name = t;
        glDeleteTextures(1, &name);
    }
}

unsigned TextureLibrary::upload(int width, int height, const unsigned char* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter below reads mip levels; without them the texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    // Bilinear within the nearest mip level: half the texel reads of trilinear, which a software
    // renderer feels on every pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

unsigned TextureLibrary::glTexture(int index) {
    if (textures_.empty()) {
        const unsigned char white[4] = {255, 255, 255, 255};
        textures_.push_back(upload(1, 1, white));
    }
    if (index < 0 || static_cast<std::size_t>(index) >= textures_.size()) return textures_[0];
    return textures_[static_cast<std::size_t>(index)];
}

int TextureLibrary::add(const std::string& name, int width, int height, const unsigned char* rgba) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    glTexture(0);
    textures_.push_back(upload(width, height, rgba));
    const int index = static_cast<int>(textures_.size() - 1);
    byName_.emplace(name, index);
    return index;
}

int TextureLibrary::find(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    glTexture(0);  // number 0 exists before any other
    int index = 0;
    if (auto image = proceduralTexture(name)) {
        textures_.push_back(upload(image->width, image->height, image->rgba.data()));
        index = static_cast<int>(textures_.size() - 1);
    } else if (endsWith(name, ".png") && safeRelative(name)) {
        const auto file = folder_ / name;
        int w = 0, h = 0, channels = 0;
        // The 4 asks for RGBA whatever the file holds, as upload() reads it; channels receives the
        // file's own count.
        if (unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4)) {
            textures_.push_back(upload(w, h, pixels));
            stbi_image_free(pixels);
            index = static_cast<int>(textures_.size() - 1);
        } else {
            std::cerr << "truckgame: texture " << file.string() << " cannot be read ("
                      << stbi_failure_reason() << "); drawn plain\n";
        }
    } else {
        std::cerr << "truckgame: there is no texture \"" << name << "\"; drawn plain\n";
    }
    // A failure is stored as 0 too, so neither the file nor the message comes up again for that
    // name.
    byName_.emplace(name, index);
    return index;
}

}  // namespace engine::render

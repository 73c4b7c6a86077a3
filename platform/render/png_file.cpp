/*
 * Writes tightly packed RGBA rows, top row first, as a PNG; no value means success, otherwise the
 * text says why.
 */
#include <stb_image_write.h>

#include "platform/render/gl_renderer.h"

namespace engine::render {

std::optional<std::string> writePng(const std::filesystem::path& file, int width, int height,
                                    const std::vector<unsigned char>& rgba) {
    // A longer buffer passes; the surplus is never read.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return "there is no picture to write";
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4))
        return "cannot write " + file.string();
    return std::nullopt;
}

}  // namespace engine::render

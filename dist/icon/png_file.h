#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace icon {

// Writes `rgba` (width * height pixels, 8-bit red, green, blue, alpha, rows from the top) as a PNG file.
// Returns "" when written, otherwise what went wrong, naming the file.
std::string writePng(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& rgba);

}  // namespace icon

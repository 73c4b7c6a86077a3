#pragma once

// Reads a whole data file, refusing one beyond the size ceiling without reading it all (a device file or
// a runaway export).

#include <filesystem>
#include <string>

namespace engine::scenefile {

struct TextFile {
    std::string bytes;
    std::string error;  // empty when the file was read; otherwise names the file and the cause
    bool ok() const { return error.empty(); }
};

TextFile readTextFile(const std::filesystem::path& file, const std::string& displayName);

}  // namespace engine::scenefile

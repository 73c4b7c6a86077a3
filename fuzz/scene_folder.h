#pragma once

// A whole scenes folder packed into one fuzz input, so that the fuzzer mutates the build list, the
// template files and the scene files together. Each file starts with a line "=== NAME":
//
//     === build.json
//     {"scenes": [{"index": 0, "name": "A", "file": "a.json"}]}
//     === a.json
//     {"objects": [{"template": "T"}]}
//     === templates/T.json
//     {"name": "T"}
//
// NAME is a plain file name, or "templates/" and one: anything else (a path that climbs out, an absolute
// one) is skipped, so a fuzz input can only ever write inside the folder it is unpacked into.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

struct PackedFile {
    std::string name;  // relative to the scenes folder
    std::string_view bytes;
};

std::vector<PackedFile> unpack(std::string_view input);

// A folder of its own under the temporary folder, emptied for each input and removed at the end.
class ScratchScenes {
  public:
    ScratchScenes();
    // Under `parent` instead.
    explicit ScratchScenes(const std::filesystem::path& parent);
    ~ScratchScenes();
    ScratchScenes(const ScratchScenes&) = delete;
    ScratchScenes& operator=(const ScratchScenes&) = delete;

    // Empties the folder and writes these files into it.
    void fill(const std::vector<PackedFile>& files);
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The folder in memory (/dev/shm) when the system has one, else the temporary folder: the store and the
// settings file sync every write to the disk, which in memory costs nothing, so a run tries far more
// inputs.
std::filesystem::path memoryFolder();

}  // namespace fuzzing

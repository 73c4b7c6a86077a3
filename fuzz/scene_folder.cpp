/*
 * Turns one fuzz input into named files and writes them to a scratch folder on disk. The input is
 * cut at its marker lines, and a file whose name fails the check is dropped there. Filling the
 * folder joins names to its path without checking them again, so it relies on names that passed
 * unpacking. The packed bytes are views into the input, which must outlive them.
 */
#include "fuzz/scene_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace fuzzing {

namespace {

constexpr std::string_view kMarker = "=== ";
constexpr std::size_t kMostFiles = 64;

bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// The prefix comes off once: templates/T.json passes, while templates/templates/T.json still holds
// a slash and is refused.
bool safeName(std::string_view name) {
    constexpr std::string_view kTemplates = "templates/";
    if (name.starts_with(kTemplates)) name.remove_prefix(kTemplates.size());
    return plainName(name);
}

}  // namespace

std::vector<PackedFile> unpack(std::string_view input) {
    // Where each marker line starts; bytes before the first belong to no file.
    std::vector<std::size_t> starts;
    if (input.starts_with(kMarker)) starts.push_back(0);
    for (std::size_t at = input.find("\n=== "); at != std::string_view::npos;
         at = input.find("\n=== ", at + 1))
        starts.push_back(at + 1);

    std::vector<PackedFile> files;
    // The limit counts accepted files, so a skipped name takes no place.
    for (std::size_t i = 0; i < starts.size() && files.size() < kMostFiles; ++i) {
        const std::size_t nameStart = starts[i] + kMarker.size();
        std::size_t lineEnd = input.find('\n', nameStart);
        if (lineEnd == std::string_view::npos) lineEnd = input.size();
        // In "=== a\n=== b" the first body would start at 6 but end at 5, the line break before
        // the next marker; the max below makes it empty instead of letting the length wrap around.
        const std::size_t bodyStart = std::min(lineEnd + 1, input.size());
        // The line break before the next marker ends this file and is not part of it.
        const std::size_t bodyEnd =
            std::max(bodyStart, i + 1 < starts.size() ? starts[i + 1] - 1 : input.size());
        const std::string_view name = input.substr(nameStart, lineEnd - nameStart);
        if (safeName(name))
            files.push_back({std::string(name), input.substr(bodyStart, bodyEnd - bodyStart)});
    }
    return files;
}

ScratchScenes::ScratchScenes() : ScratchScenes(std::filesystem::temp_directory_path()) {}

ScratchScenes::ScratchScenes(const std::filesystem::path& parent) {
    std::string pattern = (parent / "truckgame-fuzz-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real folder name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

std::filesystem::path memoryFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

ScratchScenes::~ScratchScenes() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchScenes::fill(const std::vector<PackedFile>& files) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
        std::filesystem::remove_all(entry.path(), ec);
    // For a name given twice the later bytes win, as opening the stream truncates the file.
    for (const auto& file : files) {
        const auto target = path_ / file.name;
        std::filesystem::create_directories(target.parent_path(), ec);
        std::ofstream(target, std::ios::binary)
            .write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    }
}

}  // namespace fuzzing

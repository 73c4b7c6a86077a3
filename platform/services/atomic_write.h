#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Replaces `file` with `bytes` so that a reader (or a power cut) sees either the old file or the whole new
// one: the bytes go to a temporary file beside it, are flushed to disk, and that file is renamed over
// the old one, keeping its permissions. The error names the file and the cause; the old file is then
// untouched and no temporary file is left.
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& file, const std::string& bytes,
                                                 const std::string& displayName);

// Removes the temporary files of replaceFileAtomically that a killed process left beside `file` (those
// of processes that are gone); the temporary file of a copy still running is left to it.
void removeStaleTemporaries(const std::filesystem::path& file);

// "a pipe", "a device", "a folder", ...: what a path is when it is not a regular file.
std::string describeFileType(std::filesystem::file_type type);

}  // namespace engine

#pragma once

// The outbound links of the menu, from the "links" section of the game's settings file, with the
// shipped address for every link the file does not give.

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace app {

using LinkAddresses = std::map<std::string, std::string, std::less<>>;

// Reads `path` (no path: the shipped links alone). When `writeDefaults` is set, a file that is absent
// or lacks some link is written with the shipped addresses filled in, keeping every other section; a
// file that does not read as settings is left untouched. Each problem is reported once on `err`,
// naming the file and the line.
LinkAddresses loadLinks(const std::optional<std::filesystem::path>& path, bool writeDefaults,
                        std::ostream& err);

}  // namespace app

#pragma once

// The build list, scenes/build.json: every scene of the game with its build index, its name and its file.
//
//     {"scenes": [{"index": 0, "name": "Splash", "file": "splash.json"}, ...]}
//
// Indices run from 0 without gaps; names and indices are unique; files lie inside the scenes folder and
// exist. A list that breaks any of this is refused as a whole, naming the entry.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace engine::scenefile {

struct BuildEntry {
    int index = 0;
    std::string name;
    std::string file;  // relative to the scenes folder
};

// The entries ordered by index, or the error.
std::variant<std::vector<BuildEntry>, std::string> readBuildList(const std::filesystem::path& scenesDir);

// The same from the list's text (tests); file existence is checked against `scenesDir`.
std::variant<std::vector<BuildEntry>, std::string> parseBuildList(std::string text,
                                                                  const std::string& displayName,
                                                                  const std::filesystem::path& scenesDir);

}  // namespace engine::scenefile

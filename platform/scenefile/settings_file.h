#pragma once

// The game's settings file: one JSON object with one section per owner ("links", "graphics", ...),
// each an object of its own. Whoever writes it reads it first and keeps every other section as it
// stands; a file that does not parse is reported and never overwritten.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// $XDG_CONFIG_HOME/truckgame/settings.json when XDG_CONFIG_HOME is an absolute folder, otherwise
// $HOME/.config/truckgame/settings.json; nothing when neither variable gives one.
std::optional<std::filesystem::path> defaultSettingsPath();

// Far more than the game's sections need; a larger file is no settings file of this game.
inline constexpr std::uintmax_t kMaxSettingsBytes = 1 << 20;

class SettingsFile {
  public:
    enum class State {
        Absent,  // no file yet
        Read,    // read and parsed
        Broken,  // cannot be read, does not parse, or is not an object: left alone
    };

    static SettingsFile read(const std::filesystem::path& path);

    State state() const { return state_; }
    const std::filesystem::path& path() const { return path_; }
    // Why the file is Broken, naming the file and the line.
    const std::string& problem() const { return problem_; }

    // The text entries of a section. Entries of another kind are left out, with a line naming the file,
    // the line and the entry added to `problems`; a section that is no object adds one line.
    std::map<std::string, std::string> texts(std::string_view section,
                                             std::vector<std::string>& problems) const;

    // Sets these text entries of the section (others in it, and every other section, stay as they
    // are) and writes the file: to a new file beside it first, then renamed over it, so a crash leaves
    // the old file or the new one, never half of one. Refused for a Broken file. Returns what went
    // wrong, or nothing.
    std::optional<std::string> writeTexts(std::string_view section,
                                          const std::map<std::string, std::string>& entries);

    // A whole section as JSON, for a section whose values are not all texts; nothing when the file is
    // not Read or has no such section.
    std::optional<nlohmann::json> section(std::string_view name) const;
    // Replaces a whole section and writes the file as writeTexts does; refused for a Broken file.
    std::optional<std::string> writeSection(std::string_view name, const nlohmann::ordered_json& value);

  private:
    // The file as read (an empty object when Absent), or what stops it being rewritten.
    std::variant<nlohmann::ordered_json, std::string> root() const;
    // Writes the whole document: to a new file beside it first, then renamed over the old one.
    std::optional<std::string> replaceWith(const nlohmann::ordered_json& root);

    std::filesystem::path path_;
    State state_ = State::Absent;
    std::string problem_;
    std::string text_;  // the file as read
};

}  // namespace engine

/*
 * Keeps the settings as the text last read or written and parses it afresh for each query or
 * change, so no parsed tree is stored. read() sets the state that the other methods go by: queries
 * give nothing unless it is Read, and writes refuse Broken. Both writers take the document from
 * root(), change one section and hand it to replaceWith(). texts() uses the scene file parser,
 * which can name the place of a bad entry; whole sections and rewriting use nlohmann.
 */
#include "platform/services/settings_file.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/scenefile/json_value.h"
#include "platform/services/atomic_write.h"
#include "platform/services/user_folders.h"

namespace engine {

namespace {

using Document = std::unique_ptr<const scenefile::JsonDocument>;

// Parses the text; on failure the error names the file, the line and the column.
std::variant<Document, std::string> parse(const std::string& text, const std::filesystem::path& path) {
    auto parsed = scenefile::JsonDocument::parse(text, path.string());
    if (auto* error = std::get_if<std::string>(&parsed)) return *error;
    return std::move(std::get<Document>(parsed));
}

}  // namespace

std::optional<std::filesystem::path> defaultSettingsPath() {
    // With XDG_CONFIG_HOME=conf, which is relative and counts as empty, HOME=/home/player gives
    // /home/player/.config/truckgame/settings.json.
    if (auto config = absoluteFolderFromEnvironment("XDG_CONFIG_HOME"); !config.empty())
        return config / "truckgame" / "settings.json";
    if (auto home = absoluteFolderFromEnvironment("HOME"); !home.empty())
        return home / ".config" / "truckgame" / "settings.json";
    return std::nullopt;
}

SettingsFile SettingsFile::read(const std::filesystem::path& path) {
    SettingsFile file;
    file.path_ = path;
    std::error_code ec;
    // Absent needs a lookup that succeeded and found nothing; when the lookup itself fails, the
    // open below decides.
    if (!std::filesystem::exists(path, ec) && !ec) return file;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets a failure bit on text, not on in, so it goes on to the parser.
    if (!in || in.bad()) {
        file.state_ = State::Broken;
        file.problem_ = path.string() + ": cannot be read";
        return file;
    }
    file.text_ = text.str();
    auto parsed = parse(file.text_, path);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        file.state_ = State::Broken;
        file.problem_ = *error;
        return file;
    }
    const auto& document = *std::get<Document>(parsed);
    if (!document.root().isObject()) {
        file.state_ = State::Broken;
        file.problem_ = document.where(document.root()) + ": expects an object of sections, found " +
                        document.root().describeKind();
        return file;
    }
    file.state_ = State::Read;
    return file;
}

std::map<std::string, std::string> SettingsFile::texts(std::string_view section,
                                                       std::vector<std::string>& problems) const {
    std::map<std::string, std::string> out;
    if (state_ != State::Read) return out;
    // In state Read the text came from a successful parse or from dump(), so the document is taken
    // without looking for an error.
    auto parsed = parse(text_, path_);
    const auto& document = *std::get<Document>(parsed);
    const scenefile::JsonValue* found = document.root().find(section);
    if (!found) return out;
    if (!found->isObject()) {
        problems.push_back(document.where(*found) + ": section \"" + std::string(section) +
                           "\" expects an object, found " + found->describeKind());
        return out;
    }
    for (const auto& member : found->members()) {
        if (member.value.isString()) {
            // Copied into strings of their own, since the document is gone when this returns.
            out.emplace(member.key, member.value.text());
        } else {
            problems.push_back(document.where(member.value) + ": " + std::string(section) + "." +
                               std::string(member.key) + " expects a text, found " +
                               member.value.describeKind());
        }
    }
    return out;
}

std::optional<std::string> SettingsFile::writeTexts(std::string_view section,
                                                    const std::map<std::string, std::string>& entries) {
    auto read = root();
    if (auto* problem = std::get_if<std::string>(&read)) return *problem;
    auto& document = std::get<nlohmann::ordered_json>(read);
    // Indexing adds a missing section as null, which then becomes an empty object; a section
    // stored as null is treated alike.
    auto& part = document[std::string(section)];
    if (part.is_null()) part = nlohmann::ordered_json::object();
    if (!part.is_object())
        return path_.string() + ": not written, section \"" + std::string(section) + "\" is no object";
    // With texts a=1 and b=2 stored, entries b=3 and c=4 leave a=1, b=3, c=4.
    for (const auto& [key, value] : entries) part[key] = value;
    return replaceWith(document);
}

std::optional<nlohmann::json> SettingsFile::section(std::string_view name) const {
    if (state_ != State::Read) return std::nullopt;
    try {
        const auto document = nlohmann::json::parse(text_);
        auto found = document.find(std::string(name));
        if (found == document.end()) return std::nullopt;
        return *found;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> SettingsFile::writeSection(std::string_view name,
                                                      const nlohmann::ordered_json& value) {
    auto read = root();
    if (auto* problem = std::get_if<std::string>(&read)) return *problem;
    auto& document = std::get<nlohmann::ordered_json>(read);
    // The old value is not looked at, so a section that is no object, which writeTexts() refuses,
    // can be replaced here.
    document[std::string(name)] = value;
    return replaceWith(document);
}

std::variant<nlohmann::ordered_json, std::string> SettingsFile::root() const {
    if (state_ == State::Broken) return path_.string() + ": not written, it does not read as settings";
    // An empty object lets the first write create the file.
    if (state_ == State::Absent) return nlohmann::ordered_json::object();
    try {
        return nlohmann::ordered_json::parse(text_);
    } catch (const nlohmann::json::exception& e) {
        return path_.string() + ": not written: " + e.what();
    }
}

std::optional<std::string> SettingsFile::replaceWith(const nlohmann::ordered_json& root) {
    // ordered_json keeps keys in their order in the file and adds new ones at the end; {"a":1} is
    // written on three lines, indented by two.
    const std::string text = root.dump(2) + "\n";
    std::error_code ec;
    // A folder that already exists is not an error and leaves ec clear.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) return path_.parent_path().string() + ": cannot be made: " + ec.message();
    // Written whole and synced before it replaces the old file: a power cut leaves one or the other.
    if (auto error = replaceFileAtomically(path_, text, path_.string())) return error;
    // Reached only after the file is replaced, so a failed write leaves the kept text and state as
    // they were.
    text_ = text;
    state_ = State::Read;
    return std::nullopt;
}

}  // namespace engine

/*
 * Keeps one JSON settings file in memory as text and rewrites it whole on each change. Reading
 * settles the state (absent, read or broken) and gives the object its path, so it comes before
 * everything else. Lookups parse the held text afresh. A write parses it into an ordered document,
 * changes one section and passes the document on to be put on disk; the held text and the state
 * change only once that has succeeded. A broken file refuses writes, so its contents survive for
 * the player to repair.
 */
#include "platform/scenefile/settings_file.h"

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
    // Document is move-only and std::get gives an lvalue here, so it has to be moved out of the
    // variant.
    return std::move(std::get<Document>(parsed));
}

}  // namespace

// An empty path from the helper means the variable gives no folder, and the next one is tried.
// With only HOME=/home/player set, the result is /home/player/.config/truckgame/settings.json.
std::optional<std::filesystem::path> defaultSettingsPath() {
    if (auto config = absoluteFolderFromEnvironment("XDG_CONFIG_HOME"); !config.empty())
        return config / "truckgame" / "settings.json";
    if (auto home = absoluteFolderFromEnvironment("HOME"); !home.empty())
        return home / ".config" / "truckgame" / "settings.json";
    return std::nullopt;
}

// Checks run from cheap to costly: file type, size, bytes, syntax, then the kind of the root. The
// first one that fails decides the problem text.
SettingsFile SettingsFile::read(const std::filesystem::path& path) {
    SettingsFile file;
    file.path_ = path;
    // Moves the local file out, so calling this must be the last thing done with it: every use is
    // a return.
    auto broken = [&](std::string problem) {
        file.state_ = State::Broken;
        file.problem_ = std::move(problem);
        return std::move(file);
    };
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, because a missing file can set ec too. It is no fault: the state stays
    // Absent with no text, and the first write creates the file.
    if (status.type() == std::filesystem::file_type::not_found) return file;
    if (ec) return broken(path.string() + ": cannot be read: " + ec.message());
    removeStaleTemporaries(path);
    // A pipe would hold the game before its first frame, a device would never end: only a regular file
    // is read, and only when its size says it is a settings file at all.
    if (status.type() != std::filesystem::file_type::regular)
        return broken(path.string() + ": cannot be read: it is " + describeFileType(status.type()) +
                      ", not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return broken(path.string() + ": cannot be read: " + ec.message());
    if (size > kMaxSettingsBytes)
        return broken(path.string() + ": cannot be read: it is " + std::to_string(size) +
                      " bytes long, more than the " + std::to_string(kMaxSettingsBytes) +
                      " a settings file may be");
    std::ifstream in(path, std::ios::binary);
    if (!in) return broken(path.string() + ": cannot be read");
    // Read no further than the limit, should the file grow while it is read.
    std::string text(kMaxSettingsBytes + 1, '\0');
    // The buffer is one byte longer than the limit, so getting all 1048577 bytes proves the file
    // too long. A shorter file ends the read early and sets failbit along with eofbit, which is
    // why only bad() counts as an error; gcount then gives the true length.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return broken(path.string() + ": cannot be read");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxSettingsBytes)
        return broken(path.string() + ": cannot be read: it grew past the " +
                      std::to_string(kMaxSettingsBytes) + " bytes a settings file may be");
    file.text_ = std::move(text);
    auto parsed = parse(file.text_, path);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        file.state_ = State::Broken;
        file.problem_ = *error;
        return file;
    }
    const auto& document = *std::get<Document>(parsed);
    // Text such as [] or 5 is valid JSON but has no sections. Refusing it here lets the other
    // methods look up sections in the root by name.
    if (!document.root().isObject()) {
        file.state_ = State::Broken;
        file.problem_ = document.where(document.root()) + ": expects an object of sections, found " +
                        document.root().describeKind();
        return file;
    }
    file.state_ = State::Read;
    return file;
}

// Parses the held text again instead of keeping a document, which gives the messages their line
// numbers.
std::map<std::string, std::string> SettingsFile::texts(std::string_view section,
                                                       std::vector<std::string>& problems) const {
    std::map<std::string, std::string> out;
    if (state_ != State::Read) return out;
    auto parsed = parse(text_, path_);
    // Not checked for an error: Read has to mean that text_ parses, and std::get would throw if it
    // did not.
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
            out.emplace(member.key, member.value.text());
        } else {
            problems.push_back(document.where(member.value) + ": " + std::string(section) + "." +
                               std::string(member.key) + " expects a text, found " +
                               member.value.describeKind());
        }
    }
    return out;
}

// Works on a parsed copy, so a refusal or a failed write leaves the held text and state as they
// were.
std::optional<std::string> SettingsFile::writeTexts(std::string_view section,
                                                    const std::map<std::string, std::string>& entries) {
    auto read = root();
    if (auto* problem = std::get_if<std::string>(&read)) return *problem;
    auto& document = std::get<nlohmann::ordered_json>(read);
    // Indexing adds a missing section as null, and the next line turns that into an empty object.
    // A section written as null in the file is treated the same way; a number, text or array is
    // refused instead of being overwritten.
    auto& part = document[std::string(section)];
    if (part.is_null()) part = nlohmann::ordered_json::object();
    if (!part.is_object())
        return path_.string() + ": not written, section \"" + std::string(section) + "\" is no object";
    // A known key keeps its place and gets the new value, and a new key goes to the end, since
    // ordered_json keeps insertion order.
    for (const auto& [key, value] : entries) part[key] = value;
    return replaceWith(document);
}

// Returns a copy, independent of this object and of later writes. nlohmann::json sorts its keys,
// so the order in the file is not kept here.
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

// The old value is replaced, not merged: with {"a":1,"b":2} held and {"a":3} given, b is gone.
std::optional<std::string> SettingsFile::writeSection(std::string_view name,
                                                      const nlohmann::ordered_json& value) {
    auto read = root();
    if (auto* problem = std::get_if<std::string>(&read)) return *problem;
    auto& document = std::get<nlohmann::ordered_json>(read);
    document[std::string(name)] = value;
    return replaceWith(document);
}

// Starts from the text held in memory and does not read the disk again. Absent gives an empty
// object, so a first write needs no special case in the callers.
std::variant<nlohmann::ordered_json, std::string> SettingsFile::root() const {
    if (state_ == State::Broken) return path_.string() + ": not written, it does not read as settings";
    if (state_ == State::Absent) return nlohmann::ordered_json::object();
    try {
        return nlohmann::ordered_json::parse(text_);
    } catch (const nlohmann::json::exception& e) {
        return path_.string() + ": not written: " + e.what();
    }
}

// The size check and the link walk come before anything is written. dump throws on a string that
// is not valid UTF-8, which also happens before the disk is touched.
std::optional<std::string> SettingsFile::replaceWith(const nlohmann::ordered_json& root) {
    const std::string text = root.dump(2) + "\n";
    // The game's own additions must not make a file that the next start refuses to read.
    if (text.size() > kMaxSettingsBytes)
        return path_.string() + ": not written: it would be " + std::to_string(text.size()) +
               " bytes long, more than the " + std::to_string(kMaxSettingsBytes) + " a settings file may be";
    std::error_code ec;
    // A settings file that is a link to one kept elsewhere stays a link: the file it names is replaced.
    std::filesystem::path target = path_;
    // Renaming over a link would replace the link itself, so the chain is followed to its end
    // first. A missing target is no link and ends the loop as well.
    for (int hops = 0; std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec)); ++hops) {
        // Up to 40 links are followed; if the path reached after the fortieth is still a link, the
        // write is refused. Without the bound a circle would never end.
        if (hops == 40) return path_.string() + ": not written: its links lead round in a circle";
        const auto next = std::filesystem::read_symlink(target, ec);
        if (ec) return path_.string() + ": cannot follow the link: " + ec.message();
        // A relative link counts from the folder of the link, not from the working folder:
        // /a/settings.json pointing to ../b/s.json gives /a/../b/s.json.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) return target.parent_path().string() + ": cannot be made: " + ec.message();
    // Written whole and synced before it replaces the old file: a power cut leaves one or the other.
    if (auto error = replaceFileAtomically(target, text, path_.string())) return error;
    // Reached only after the file was replaced, so later lookups and writes start from what is now
    // on disk. An Absent file becomes Read here.
    text_ = text;
    state_ = State::Read;
    return std::nullopt;
}

}  // namespace engine

/*
 * Turns the JSON build list into entries ordered by build index, or into one message that says
 * where the first problem found lies. Reading the file leads into parsing its text, then the shape
 * of the root is checked, then each entry in turn for its keys, values, uniqueness and scene file.
 * The check for gaps comes last because it needs the whole list sorted.
 */
#include "platform/scenefile/build_list.h"

#include <algorithm>
#include <climits>
#include <map>
#include <system_error>

#include "platform/scenefile/json_value.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/text_file.h"

namespace engine::scenefile {

namespace {

using Result = std::variant<std::vector<BuildEntry>, std::string>;

// The alternative is chosen by index, here and at the successful return: 1 is the error text, 0
// the entries.
Result failure(std::string message) {
    return Result(std::in_place_index<1>, std::move(message));
}

// A file inside the scenes folder: relative, no "..", no empty step.
bool insideFolder(std::string_view file) {
    // An absolute path must be refused because joining it to the scenes folder with / would
    // discard the folder. Backslashes are refused on every platform, so a list cannot mean
    // different paths on different systems.
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string::npos) return false;
    // A trailing slash, as in "levels/", shows up as an empty last part and is refused. A name
    // such as "a..b.json" passes, since ".." is compared with whole parts.
    for (const auto& part : std::filesystem::path(std::string(file)))
        if (part == ".." || part.empty()) return false;
    return true;
}

}  // namespace

Result parseBuildList(std::string text, const std::string& displayName,
                      const std::filesystem::path& scenesDir) {
    auto parsed = JsonDocument::parse(std::move(text), displayName);
    if (auto* error = std::get_if<std::string>(&parsed)) return failure(*error);
    // The document stays owned by `parsed`, which must live as long as the values referred to
    // below.
    const JsonDocument& doc = *std::get<std::unique_ptr<const JsonDocument>>(parsed);
    const JsonValue& root = doc.root();
    // Puts the position of the offending value before the message. When a key is missing there is
    // no such value, so callers pass the enclosing object instead.
    auto fail = [&](const JsonValue& at, const std::string& what) {
        return failure(doc.where(at) + ": " + what);
    };

    if (!root.isObject()) return fail(root, "the build list is an object {\"scenes\": [...]}");
    // Unknown keys are looked for before missing ones, so a misspelt "scene" is reported as itself
    // and not as a missing "scenes".
    for (const auto& m : root.members())
        if (m.key != "scenes")
            return failure(doc.where(m.keyOffset) + ": unknown key " + quoteText(m.key) +
                           " (the build list holds \"scenes\")");
    const JsonValue* scenes = root.find("scenes");
    if (!scenes || !scenes->isArray())
        return fail(scenes ? *scenes : root, "\"scenes\" expects a list of entries");
    if (scenes->items().empty()) return fail(*scenes, "the build list names no scene");

    std::vector<BuildEntry> entries;
    std::map<int, std::string> byIndex;
    std::map<std::string, int> byName;
    for (std::size_t i = 0; i < scenes->items().size(); ++i) {
        const JsonValue& item = scenes->items()[i];
        // This is the position in the file, counted from 0, which can differ from the build index
        // the entry gives.
        const std::string entry = "entry " + std::to_string(i);
        if (!item.isObject())
            return fail(item, entry + ": expects {\"index\": N, \"name\": \"...\", \"file\": \"...\"}");
        for (const auto& m : item.members())
            if (m.key != "index" && m.key != "name" && m.key != "file")
                return failure(doc.where(m.keyOffset) + ": " + entry + ": unknown key " + quoteText(m.key) +
                               " (an entry takes index, name, file)");
        const JsonValue* index = item.find("index");
        const JsonValue* name = item.find("name");
        const JsonValue* file = item.find("file");
        // The upper bound is tested before the value is narrowed to int below; without it a large
        // index could turn into another one.
        if (!index || !index->isInteger() || index->integer() < 0 || index->integer() > INT_MAX)
            return fail(index ? *index : item,
                        entry + ": \"index\" expects a build index, an integer from 0");
        if (!name || !name->isString() || name->text().empty())
            return fail(name ? *name : item, entry + ": \"name\" expects the scene's name, a text");
        if (!file || !file->isString() || !insideFolder(file->text()))
            return fail(file ? *file : item, entry + " (" + quoteText(name->text()) +
                                                 "): \"file\" expects a path inside the scenes folder");
        // Copies both texts, so the entries do not depend on the document, which is gone once this
        // returns.
        BuildEntry e{static_cast<int>(index->integer()), std::string(name->text()),
                     std::string(file->text())};
        // Both lookups come before the insertions, so the message can name the entry that already
        // holds the index or name. Names are compared exactly, including case.
        if (auto taken = byIndex.find(e.index); taken != byIndex.end())
            return fail(*index, entry + " (\"" + e.name + "\"): build index " + std::to_string(e.index) +
                                    " is already given to \"" + taken->second + "\"");
        if (auto taken = byName.find(e.name); taken != byName.end())
            return fail(*name, entry + ": the name \"" + e.name + "\" is already given to build index " +
                                   std::to_string(taken->second));
        byIndex.emplace(e.index, e.name);
        byName.emplace(e.name, e.index);
        std::error_code ec;
        // The error_code overload does not throw; a path that cannot be examined counts as not a
        // regular file and gets the same message, as does a folder.
        if (!std::filesystem::is_regular_file(scenesDir / e.file, ec))
            return fail(*file, entry + " (\"" + e.name + "\"): the scene file " +
                                   sceneFileDisplay(scenesDir, e.file) + " does not exist");
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
    // Indices are unique and not negative by now, so after sorting the first mismatch is a gap.
    // With 0, 1, 3 the loop stops at i = 2, reports 2 as unused and names 3 as the next one given.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].index != static_cast<int>(i))
            return failure(displayName + ": no scene has build index " + std::to_string(i) +
                           " (indices run from 0 without gaps; the next one given is " +
                           std::to_string(entries[i].index) + ", \"" + entries[i].name + "\")");
    return Result(std::in_place_index<0>, std::move(entries));
}

// The display path built here also serves as the document name, so read errors and parse errors
// name the file alike.
Result readBuildList(const std::filesystem::path& scenesDir) {
    const std::string display = sceneFileDisplay(scenesDir, "build.json");
    TextFile text = readTextFile(scenesDir / "build.json", display);
    if (!text.ok()) return failure(text.error);
    return parseBuildList(std::move(text.bytes), display, scenesDir);
}

}  // namespace engine::scenefile

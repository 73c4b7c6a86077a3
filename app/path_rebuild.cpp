/*
 * Brings the stored node lists of EditorPath components in line with the scene trees, editing the
 * scene files as text. Each file is loaded twice from the same bytes: as a live scene, which tells
 * what the list should be, and as a JSON document, which tells at which offset it is written. The
 * edits are gathered for the whole file, applied together, and the result is loaded again as a
 * check before it replaces the file. A list that cannot be stored is reported and skipped, while
 * the other lists and files are still handled.
 */
#include "app/path_rebuild.h"

#include <set>
#include <string>
#include <vector>

#include "app/json_text_edit.h"
#include "app/scene_folder.h"
#include "platform/core/engine.h"
#include "platform/scenefile/json_value.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/scenefile/text_file.h"
#include "platform/services/atomic_write.h"
#include "platform/store/key_value_store.h"
#include "props/EditorPath.h"

namespace app {

namespace {

using engine::GameObject;
using engine::scenefile::JsonValue;

// Where the EditorPath of an object is written in its scene file, or why it is written elsewhere.
struct Definition {
    // Points into the parsed document, so it is valid only as long as that document lives. When it
    // is null, elsewhere holds the reason for the message.
    const JsonValue* editorPath = nullptr;
    std::string elsewhere;
};

// The object's position among its siblings at each level, root first: the second child of the
// first root gives {0, 1}. Positions are used instead of names because siblings may share a name.
// findDefinition relies on the scene keeping its objects in the order of the file.
std::vector<std::size_t> indexChain(const GameObject& object) {
    std::vector<std::size_t> chain;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : o->scene().roots();
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == o) chain.insert(chain.begin(), i);
    }
    return chain;
}

std::string templateOf(const JsonValue& def) {
    const JsonValue* name = def.find("template");
    return name && name->isString() ? std::string(name->text()) : std::string();
}

// Follows the object's place in the tree down the file's definitions. Objects of a template copy are
// defined in the template, not here.
Definition findDefinition(const JsonValue& root, const GameObject& object) {
    const auto chain = indexChain(object);
    const JsonValue* list = root.find("objects");
    const JsonValue* def = nullptr;
    for (std::size_t depth = 0; depth < chain.size(); ++depth) {
        // Checked before stepping down, so only objects below a template placement are turned
        // away. The placement itself is still found, since its own definition stands in this file.
        if (def && !templateOf(*def).empty())
            return {nullptr, "it belongs to a copy of template \"" + templateOf(*def) +
                                 "\"; its list is written in the template"};
        if (def) list = def->find("children");
        if (!list || chain[depth] >= list->items().size()) return {nullptr, "its definition was not found"};
        def = &list->items()[chain[depth]];
    }
    const JsonValue* components = def ? def->find("components") : nullptr;
    const JsonValue* editorPath = components ? components->find("EditorPath") : nullptr;
    // A placement may carry its EditorPath without naming it among its own components, and then
    // there is no object here to edit.
    if (!editorPath || !editorPath->isObject())
        return {nullptr,
                "its EditorPath comes from template \"" + templateOf(*def) +
                    "\"; write \"EditorPath\": {} in the placement's components to have it rebuilt here"};
    return {editorPath, {}};
}

// The loader refuses a path through a name that siblings share, so such a node cannot be stored.
bool hasUniquePath(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : o->scene().roots();
        int same = 0;
        // The object counts itself, so 1 means unique. Each ancestor is checked as well, because a
        // shared name anywhere on the way makes the whole path ambiguous.
        for (const auto& s : siblings) same += s->name() == o->name();
        if (same > 1) return false;
    }
    return true;
}

std::vector<std::string> pathsOf(const std::vector<GameObject*>& nodes) {
    std::vector<std::string> paths;
    paths.reserve(nodes.size());
    // A stored reference may be empty and is shown as null in the report. The lists to be written
    // have had each node dereferenced before they get here.
    for (const GameObject* n : nodes) paths.push_back(n ? n->path() : std::string("null"));
    return paths;
}

std::vector<GameObject*> storedNodes(const game::EditorPath& path) {
    std::vector<GameObject*> nodes;
    for (const auto& ref : path.path_objs) nodes.push_back(ref.get());
    return nodes;
}

std::vector<game::EditorPath*> editorPathsOf(const engine::Scene& scene) {
    std::vector<game::EditorPath*> paths;
    scene.forEachObject([&](GameObject& o) {
        if (auto* p = o.getComponent<game::EditorPath>()) paths.push_back(p);
        return true;
    });
    return paths;
}

std::string listText(const std::vector<GameObject*>& nodes) {
    std::string text;
    for (const auto& p : pathsOf(nodes)) text += (text.empty() ? "" : ", ") + p;
    return "[" + text + "]";
}

struct FileRun {
    int paths = 0;
    int changed = 0;
    bool failed = false;
};

// Runs one scene file at a time through a single engine, whose store is in memory, so a rebuild
// touches no player's progress.
class Rebuilder {
  public:
    Rebuilder(engine::JsonSceneLibrary& scenes, std::ostream& out, std::ostream& err)
        : scenes_(scenes), engine_(store_, scenes), out_(out), err_(err) {}

    FileRun run(int buildIndex) {
        FileRun result;
        const std::string file = scenes_.fileOf(buildIndex);
        const std::filesystem::path full = scenes_.scenesDir() / file;
        const std::string display = engine::sceneFileDisplay(scenes_.scenesDir(), file);
        const engine::SceneFileSource source{display, scenes_.scenesDir(), scenes_.scenesDir().string()};
        auto read = engine::scenefile::readTextFile(full, display);
        if (!read.ok()) return fail(result, read.error);
        auto built =
            engine::loadSceneText(engine_, read.bytes, source, scenes_.nameOf(buildIndex), buildIndex);
        if (!built.scene) return fail(result, built.error);
        auto parsed = engine::scenefile::JsonDocument::parse(read.bytes, display);
        if (auto* error = std::get_if<std::string>(&parsed)) return fail(result, *error);
        const auto& doc = *std::get<std::unique_ptr<const engine::scenefile::JsonDocument>>(parsed);

        std::vector<TextEdit> edits;
        std::set<std::string> rebuilt;  // the paths whose lists are written
        for (game::EditorPath* path : editorPathsOf(*built.scene)) {
            ++result.paths;
            const std::string where = display + ": " + path->gameObject().path() + ": EditorPath.path_objs";
            const auto stored = storedNodes(*path);
            const auto nodes = path->currentNodes();
            // Compares the objects in order, so the same nodes in another order also count as
            // stale.
            if (stored == nodes) continue;
            bool storable = true;
            for (const GameObject* n : nodes)
                if (!hasUniquePath(*n)) {
                    err_ << where << ": node " << n->path()
                         << " shares its name with a sibling on the way; name it uniquely to store it\n";
                    storable = false;
                }
            // Looked up even when a node was already refused, so that one run reports each
            // obstacle of this path.
            const Definition def = findDefinition(doc.root(), path->gameObject());
            if (!def.editorPath) {
                err_ << where << " is stale, and not written in this file: " << def.elsewhere << "\n";
                storable = false;
            }
            // Marks the file as failed, which makes the exit status 1, but goes on: the file's
            // other paths can still be rebuilt and written.
            if (!storable) {
                result.failed = true;
                continue;
            }
            // The offsets count in read.bytes, the text that was parsed. Nothing is applied inside
            // the loop, since a changed length would shift the places of later edits.
            edits.push_back(editFor(*def.editorPath, read.bytes, jsonStringList(pathsOf(nodes))));
            rebuilt.insert(path->gameObject().path());
            ++result.changed;
            out_ << where << ": " << stored.size() << " -> " << nodes.size() << " nodes\n"
                 << "  was: " << listText(stored) << "\n"
                 << "  now: " << listText(nodes) << "\n";
        }
        // With nothing to change the file is not written at all.
        if (edits.empty()) return result;
        const std::string rewritten = applyEdits(read.bytes, std::move(edits));
        // The new text must load and hold exactly the rebuilt lists before it may replace the old one.
        auto check =
            engine::loadSceneText(engine_, rewritten, source, scenes_.nameOf(buildIndex), buildIndex);
        if (!check.scene)
            return fail(result, "the rebuilt file would not load, left as it was: " + check.error);
        // Only the rebuilt paths are compared. A path skipped above is still stale in the new text
        // and must not block the others.
        for (game::EditorPath* path : editorPathsOf(*check.scene))
            if (rebuilt.count(path->gameObject().path()) && storedNodes(*path) != path->currentNodes())
                return fail(result, display + ": the rebuilt list of " + path->gameObject().path() +
                                        " does not read back as built; left as it was");
        if (auto error = engine::replaceFileAtomically(full, rewritten, display)) return fail(result, *error);
        return result;
    }

  private:
    // An edit is a start, an end and the text to put between them; equal start and end insert
    // without removing anything. With the component's brace at offset 100, {"speed": 2} gets the
    // list and a comma at 101 and becomes {"path_objs": [...], "speed": 2}. An empty {} is
    // replaced whole, because a comma with no field after it would not be valid JSON.
    static TextEdit editFor(const JsonValue& editorPath, const std::string& text, const std::string& list) {
        if (const JsonValue* stored = editorPath.find("path_objs"))
            return {stored->offset(), jsonValueEnd(text, stored->offset()), list};
        // No list written yet: it goes first in the component's fields.
        const std::size_t open = editorPath.offset();
        if (editorPath.members().empty())
            return {open, jsonValueEnd(text, open), "{\"path_objs\": " + list + "}"};
        return {open + 1, open + 1, "\"path_objs\": " + list + ", "};
    }

    // Returns the caller's own result, so the counts gathered before the failure still reach the
    // totals.
    FileRun& fail(FileRun& result, const std::string& error) {
        err_ << error << "\n";
        result.failed = true;
        return result;
    }

    engine::JsonSceneLibrary& scenes_;
    // Must stay declared before engine_, which is constructed with a reference to it; members are
    // initialised in the order of declaration.
    engine::MemoryStore store_;
    engine::Engine engine_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace

int rebuildPaths(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
    auto scenes = openScenes(options, err);
    if (!scenes) return 1;
    Rebuilder rebuilder(*scenes, out, err);
    std::set<std::string> done;
    int files = 0, paths = 0, changed = 0;
    bool failed = false;
    for (int i = 0; i < scenes->count(); ++i) {
        if (!done.insert(scenes->fileOf(i)).second) continue;  // a file listed twice is rebuilt once
        const FileRun run = rebuilder.run(i);
        ++files;
        paths += run.paths;
        changed += run.changed;
        // One failed file does not stop the run: the remaining scenes are still rebuilt, and the
        // failure only decides the exit status.
        failed = failed || run.failed;
    }
    out << "paths rebuilt: " << changed << " of " << paths << (paths == 1 ? " path" : " paths")
        << " changed in " << files << (files == 1 ? " scene file" : " scene files") << " of "
        << options.scenes.string() << "\n";
    return failed ? 1 : 0;
}

}  // namespace app

#include "platform/scenefile/object_path.h"

namespace engine::scenefile {

namespace {

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string pathOf(const GameObject* object) {
    return object ? object->path() : std::string("the scene's roots");
}

}  // namespace

std::string checkObjectName(std::string_view name) {
    if (name.empty()) return "an object name cannot be empty";
    if (name.find('/') != std::string_view::npos)
        return "the object name " + quoted(name) + " contains '/', which paths use between names";
    if (name == "." || name == "..") return "an object cannot be named " + quoted(name);
    return {};
}

std::optional<ObjectPath> ObjectPath::parse(std::string_view text, std::string& error) {
    ObjectPath path;
    if (text.empty()) {
        error = "an empty path (use null for no object)";
        return std::nullopt;
    }
    std::string_view rest;
    if (text[0] == '/') {
        rest = text.substr(1);
        if (rest.empty()) {
            error = "the path \"/\" names no object";
            return std::nullopt;
        }
    } else if (text == "." || text.starts_with("./") || text.starts_with("../") || text == "..") {
        path.relative = true;
        rest = text;
    } else {
        error = quoted(text) + " is not a path: write \"/Root/Child\", or \"./Child\" inside a template";
        return std::nullopt;
    }
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        if (step.empty()) {
            error = "the path " + quoted(text) + " has an empty step";
            return std::nullopt;
        }
        if (!path.relative && (step == "." || step == "..")) {
            error = "the path " + quoted(text) + " starts at the roots and cannot use \".\" or \"..\"";
            return std::nullopt;
        }
        if (step != ".") path.steps.push_back(step);
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    return path;
}

ObjectIndex::ObjectIndex(const Scene& scene) {
    // Sized once: growing a map of many thousands of objects step by step would rehash it again and again.
    std::size_t objects = 0;
    scene.forEachObject([&objects](GameObject&) { return ++objects, true; });
    children_.reserve(objects);
    for (auto& root : scene.roots()) add(nullptr, *root);
}

void ObjectIndex::add(const GameObject* parent, GameObject& object) {
    Entry& entry = children_[Key{parent, object.name()}];
    if (entry.count++ == 0) entry.object = &object;
    for (auto& child : object.children()) add(&object, *child);
}

GameObject* ObjectIndex::resolve(const ObjectPath& path, std::string_view text, GameObject* anchor,
                                 std::string& error) const {
    GameObject* at = nullptr;  // null: above the roots
    if (path.relative) {
        if (!anchor) {
            error = "the path " + quoted(text) + " is relative, which works only inside a template";
            return nullptr;
        }
        at = anchor;
    }
    for (const auto& step : path.steps) {
        if (step == "..") {
            if (!at) {
                error = "the path " + quoted(text) + " climbs above the scene's roots";
                return nullptr;
            }
            at = at->parent();  // null: now among the roots
            continue;
        }
        auto found = children_.find(Key{at, step});
        if (found == children_.end()) {
            error = "no object " + quoted(text) + ": " + pathOf(at) + " has no child named " + quoted(step);
            if (!at) error = "no object " + quoted(text) + ": the scene has no root named " + quoted(step);
            return nullptr;
        }
        if (found->second.count > 1) {
            error = "the path " + quoted(text) + " is ambiguous: " + pathOf(at) + " has " +
                    std::to_string(found->second.count) + " children named " + quoted(step);
            if (!at)
                error = "the path " + quoted(text) + " is ambiguous: the scene has " +
                        std::to_string(found->second.count) + " roots named " + quoted(step);
            return nullptr;
        }
        at = found->second.object;
    }
    if (!at) {
        error = "the path " + quoted(text) + " names no object";
        return nullptr;
    }
    return at;
}

}  // namespace engine::scenefile

/*
 * Turns path text into steps and looks them up in a flat hash table built from a scene tree.
 * Parsing cuts the text into views without copying it, so the text must stay alive and unchanged
 * until resolving is done. The table is filled depth-first from the roots; resolving then makes
 * one look-up per named step, with the object reached so far as the next parent. A null parent
 * stands for the level above the roots. The table holds plain pointers into the scene, so
 * renaming, moving or destroying objects after the build leaves it stale.
 */
#include "platform/scenefile/object_path.h"

#include <cstring>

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
    // The parser would cut such a name into two steps, so no path could reach the object.
    if (name.find('/') != std::string_view::npos)
        return "the object name " + quoted(name) + " contains '/', which paths use between names";
    if (name == "." || name == "..") return "an object cannot be named " + quoted(name);
    return {};
}

std::optional<ObjectPath> ObjectPath::parse(std::string_view text, std::string& error) {
    ObjectPath path;
    if (!parseInto(text, path, error)) return std::nullopt;
    return path;
}

// On failure `path` may already hold the steps before the fault, so it is usable only when this
// returns true.
bool ObjectPath::parseInto(std::string_view text, ObjectPath& path, std::string& error) {
    path.relative = false;
    path.steps.clear();
    if (text.empty()) {
        error = "an empty path (use null for no object)";
        return false;
    }
    std::string_view rest;
    if (text[0] == '/') {
        rest = text.substr(1);
        if (rest.empty()) {
            error = "the path \"/\" names no object";
            return false;
        }
    } else if (text == "." || text.starts_with("./") || text.starts_with("../") || text == "..") {
        path.relative = true;
        rest = text;
    } else {
        // A first name that merely begins with a dot, as in ".cfg/A", lands here too.
        error = quoted(text) + " is not a path: write \"/Root/Child\", or \"./Child\" inside a template";
        return false;
    }
    // "./A/../B" gives the steps "A", "..", "B". Nothing is cancelled out here, so "A" must exist
    // when the path is resolved.
    while (true) {
        const auto slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        // Catches "//A", "/A//B" and a trailing slash: after "/A/" the remainder is empty and
        // makes one last empty step.
        if (step.empty()) {
            error = "the path " + quoted(text) + " has an empty step";
            return false;
        }
        if (!path.relative && (step == "." || step == "..")) {
            error = "the path " + quoted(text) + " starts at the roots and cannot use \".\" or \"..\"";
            return false;
        }
        // With "." dropped, the path "." has no steps and resolves to the anchor itself.
        if (step != ".") path.steps.push_back(step);
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    return true;
}

ObjectIndex::ObjectIndex(const Scene& scene, std::size_t objects) {
    // Sized once, at most three quarters full: no rehash while it fills, short probe runs, and a table
    // small enough to stay in the cache.
    if (objects == 0) scene.forEachObject([&objects](GameObject&) { return ++objects, true; });
    // Must stay a power of two, because `mask_` replaces the modulo. For 96 objects 128 slots are
    // just enough (3 * 128 = 4 * 96); for 100 the loop goes on to 256.
    std::size_t capacity = 16;
    while (3 * capacity < 4 * objects) capacity *= 2;
    slots_.resize(capacity);
    mask_ = capacity - 1;
    for (auto& root : scene.roots()) add(nullptr, *root);
}

std::uint64_t ObjectIndex::hashOf(const GameObject* parent, std::string_view name) {
    // FNV-1a over the name (names are short), then the parent mixed in and the bits spread.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : name) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    h ^= reinterpret_cast<std::uintptr_t>(parent) * 0x9e3779b97f4a7c15ull;
    // The table index comes from the low bits alone, so the high half is folded into them.
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
}

bool ObjectIndex::Slot::holds(std::uint64_t h, const GameObject* p, std::string_view n) const {
    if (hash != h || parent != p || length != n.size()) return false;
    if (n.size() <= kInlineName) return std::memcmp(name, n.data(), n.size()) == 0;
    // A long name's slot holds an address in its char array; memcpy reads it back without
    // alignment or aliasing trouble.
    const char* text = nullptr;
    std::memcpy(&text, name, sizeof text);
    return std::memcmp(text, n.data(), n.size()) == 0;
}

const ObjectIndex::Slot* ObjectIndex::find(const GameObject* parent, std::string_view name) const {
    const std::uint64_t hash = hashOf(parent, name);
    // A free slot proves the name absent, since slots are never emptied again. The load limit
    // keeps some slots free, so the loop ends.
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        const Slot& slot = slots_[i];
        if (!slot.object) return nullptr;
        if (slot.holds(hash, parent, name)) return &slot;
    }
}

void ObjectIndex::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    // Entries are already distinct and carry their full hash, so they are placed again without
    // comparing names, and their sibling counts survive.
    for (const Slot& slot : old) {
        if (!slot.object) continue;
        std::size_t i = slot.hash & mask_;
        while (slots_[i].object) i = (i + 1) & mask_;
        slots_[i] = slot;
    }
}

void ObjectIndex::add(const GameObject* parent, GameObject& object) {
    // Checked before probing, because growing moves the slots and would leave the reference below
    // dangling. With 16 slots the twelfth entry still fits (48 > 48 is false); the next doubles
    // the table.
    if (4 * (used_ + 1) > 3 * slots_.size()) grow();
    const std::string& name = object.name();
    const std::uint64_t hash = hashOf(parent, name);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Slot& slot = slots_[i];
        if (!slot.object) {
            slot.hash = hash;
            slot.parent = parent;
            slot.object = &object;
            slot.length = static_cast<std::uint32_t>(name.size());
            slot.count = 1;
            ++used_;
            if (name.size() <= kInlineName) {
                std::memcpy(slot.name, name.data(), name.size());
            } else {
                const char* text = name.data();
                std::memcpy(slot.name, &text, sizeof text);
            }
            break;
        }
        if (slot.holds(hash, parent, name)) {
            ++slot.count;  // the first one stays: an ambiguous path is refused anyway
            break;
        }
    }
    // Children of a repeated sibling are added too, keyed by their own parent's address, so a
    // relative path from an anchor inside it still finds them.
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
        // From the anchor /A/B, "../C" looks for C under A, and "../../C" looks for a root named
        // C. One more ".." has nothing left to climb.
        if (step == "..") {
            if (!at) {
                error = "the path " + quoted(text) + " climbs above the scene's roots";
                return nullptr;
            }
            at = at->parent();  // null: now among the roots
            continue;
        }
        const Slot* found = find(at, step);
        if (!found) {
            error = "no object " + quoted(text) + ": " + pathOf(at) + " has no child named " + quoted(step);
            if (!at) error = "no object " + quoted(text) + ": the scene has no root named " + quoted(step);
            return nullptr;
        }
        // Checked at each named step, not just the last: with two roots named A, "/A/B" is refused
        // even if only one of them has a B.
        if (found->count > 1) {
            error = "the path " + quoted(text) + " is ambiguous: " + pathOf(at) + " has " +
                    std::to_string(found->count) + " children named " + quoted(step);
            if (!at)
                error = "the path " + quoted(text) + " is ambiguous: the scene has " +
                        std::to_string(found->count) + " roots named " + quoted(step);
            return nullptr;
        }
        at = found->object;
    }
    // Reached when a relative path ends above the roots, such as ".." from an anchor that is
    // itself a root.
    if (!at) {
        error = "the path " + quoted(text) + " names no object";
        return nullptr;
    }
    return at;
}

}  // namespace engine::scenefile

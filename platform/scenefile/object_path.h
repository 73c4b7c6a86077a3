#pragma once

// Paths by which scene data names objects. "/Root/Child" starts at a root of the scene. Inside a
// template, "./Child" starts at the placed copy of the template, "." is that copy itself and "../" climbs
// one level above it. Names may repeat among siblings; a path that passes a repeated name is refused,
// because it could mean either.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/scene.h"

namespace engine::scenefile {

struct ObjectPath {
    bool relative = false;
    // Names to follow; in a relative path ".." climbs to the parent. Views into the parsed text.
    std::vector<std::string_view> steps;

    // The parsed path, or an error saying what is wrong with `text` (which must outlive the path).
    static std::optional<ObjectPath> parse(std::string_view text, std::string& error);
};

// Finds objects by path in a built scene. Built once over the whole tree, so that thousands of references
// resolve without walking long child lists again and again.
class ObjectIndex {
  public:
    explicit ObjectIndex(const Scene& scene);

    // The object `path` names; `anchor` is the placed template copy that relative paths start from
    // (null outside templates). On failure null, with the reason in `error`.
    GameObject* resolve(const ObjectPath& path, std::string_view text, GameObject* anchor,
                        std::string& error) const;

  private:
    struct Key {
        const GameObject* parent;
        std::string_view name;
        bool operator==(const Key& o) const { return parent == o.parent && name == o.name; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.parent) ^ (std::hash<std::string_view>()(k.name) * 31);
        }
    };
    struct Entry {
        GameObject* object = nullptr;
        int count = 0;
    };

    void add(const GameObject* parent, GameObject& object);

    std::unordered_map<Key, Entry, KeyHash> children_;
};

// Object names must keep paths readable: not empty, no '/', not "." or "..". The reason, or empty.
std::string checkObjectName(std::string_view name);

}  // namespace engine::scenefile

#pragma once

// Paths by which scene data names objects. "/Root/Child" starts at a root of the scene. Inside a
// template, "./Child" starts at the placed copy of the template, "." is that copy itself and "../" climbs
// one level above it. Names may repeat among siblings; a path that passes a repeated name is refused,
// because it could mean either.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"

namespace engine::scenefile {

struct ObjectPath {
    bool relative = false;
    // Names to follow; in a relative path ".." climbs to the parent. Views into the parsed text.
    std::vector<std::string_view> steps;

    // The parsed path, or an error saying what is wrong with `text` (which must outlive the path).
    static std::optional<ObjectPath> parse(std::string_view text, std::string& error);
    // The same into `path`, whose steps are reused: for the many paths of one load. False on failure.
    static bool parseInto(std::string_view text, ObjectPath& path, std::string& error);
};

// Finds objects by path in a built scene. Built once over the whole tree, so that thousands of references
// resolve without walking long child lists again and again.
class ObjectIndex {
  public:
    // `objects`: how many the scene holds, when the caller knows (0: counted here).
    explicit ObjectIndex(const Scene& scene, std::size_t objects = 0);

    // The object `path` names; `anchor` is the placed template copy that relative paths start from
    // (null outside templates). On failure null, with the reason in `error`.
    GameObject* resolve(const ObjectPath& path, std::string_view text, GameObject* anchor,
                        std::string& error) const;

  private:
    // An open-addressing table of (parent, child name) -> the child and how many siblings share the name.
    // One flat array: a look-up is a hash and, nearly always, one probe, where a node-based map of 50k
    // objects missed the cache at every step of every path. Short names are kept in the slot itself, so
    // that checking one does not reach into the object.
    static constexpr std::size_t kInlineName = 16;
    struct Slot {
        std::uint64_t hash = 0;
        const GameObject* parent = nullptr;
        GameObject* object = nullptr;  // null: the slot is free
        std::uint32_t length = 0;
        std::uint32_t count = 0;
        char name[kInlineName] = {};  // a longer name: its address, written here
        bool holds(std::uint64_t h, const GameObject* p, std::string_view n) const;
    };

    static std::uint64_t hashOf(const GameObject* parent, std::string_view name);
    const Slot* find(const GameObject* parent, std::string_view name) const;
    void add(const GameObject* parent, GameObject& object);
    void grow();  // only when the scene held more objects than the caller said

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

// Object names must keep paths readable: not empty, no '/', not "." or "..". The reason, or empty.
std::string checkObjectName(std::string_view name);

}  // namespace engine::scenefile

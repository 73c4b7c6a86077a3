#pragma once

// The base of everything that sits on a scene object: the game's scripts and the engine's own parts
// (labels, buttons, bodies, colliders, animation controllers, audio sources).
//
// The engine calls the steps below; a component overrides the ones it needs. Lifecycle:
//   Awake      once, when its object is first active in the hierarchy (for a loaded scene: while the scene
//              is built, before any Start of that scene);
//   OnEnable   right after Awake, and again on every reactivation;
//   Start      once, at the start of the first frame after it was enabled;
//   Update     every frame while enabled; LateUpdate after the frame's sequences (cameras);
//   OnDisable  on deactivation, on destruction and when the scene is left;
//   OnDestroy  once, when the object is destroyed or the scene is left.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Engine;
class GameObject;
class ClassInfo;

struct PointerDrag {
    double pressX = 0;    // horizontal screen position where the pointer went down
    double pointerX = 0;  // its horizontal position now
};

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}
    virtual void OnCollisionEnter(GameObject& /*other*/) {}
    virtual void OnDrag(const PointerDrag& /*drag*/) {}

    GameObject& gameObject() const { return *owner_; }
    Engine& engine() const;
    // The registered class of this component (name, fields, operations); null for unregistered classes.
    const ClassInfo* classInfo() const { return classInfo_; }
    std::string className() const;
    std::uint64_t id() const { return id_; }

    bool awoken() const { return awoken_; }
    bool enabled() const { return enabled_; }
    bool started() const { return started_; }

  private:
    friend class GameObject;
    friend class Engine;
    friend class SequenceScheduler;

    GameObject* owner_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    std::uint64_t id_ = 0;
    bool awoken_ = false;
    bool enabled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    bool queuedForStart_ = false;
    // Where this component sits in the engine's update lists (npos: not there).
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t updateIndex_ = npos;
    std::size_t lateUpdateIndex_ = npos;
    // Where it sits in the queue of first frames (npos: not there).
    std::size_t startIndex_ = npos;
    // The first of its waiting timed sequences, valid while stamped with the scheduler's epoch.
    std::uint32_t firstWait_ = 0;
    std::uint64_t waitEpoch_ = 0;
};

}  // namespace engine

#pragma once

// One loaded scene: its root objects, its name and build index. A scene is built first (objects and
// components made, nothing called), then goes live, which runs the creation and enable steps of every
// object active in the hierarchy, in hierarchy order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {

class Engine;

class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }
    bool live() const { return live_; }

    GameObject& createRoot(std::string name, bool active = true);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

    // "/A/B/C" from a root; null when any step is missing.
    GameObject* findPath(const std::string& path) const;
    // Every object with that name, in hierarchy order.
    std::vector<GameObject*> findAllNamed(const std::string& name) const;
    // The first object active in the hierarchy with that tag, in hierarchy order; null when none.
    GameObject* findWithTag(const std::string& tag) const;
    // Visits every object, depth first, parents before children; stop by returning false.
    void forEachObject(const std::function<bool(GameObject&)>& visit) const;

    // The objects whose own transform changed since the last call, each once, in the order they first
    // moved (their children moved with them), into `out` (emptied first; the two lists swap, so neither
    // allocates again). The physics world reads it every step, so it looks only at what scripts and
    // animations moved instead of at every object. An object destroyed after it moved is left out, and
    // so is one the physics world keeps nothing for and that has nothing below it.
    // The pointers hold until the next script step or object removal.
    void takeMovedObjects(std::vector<GameObject*>& out);
    bool anyMoved() const { return !moved_.empty(); }  // whether that list may hold anything

  private:
    friend class Engine;
    friend class GameObject;

    void goLive();
    void tearDown();
    void detach(GameObject& object);
    // Plain pointers, not weak ones: objects move every frame, and a destroyed object clears its own
    // entry (see ~GameObject).
    void noteMoved(GameObject& object);
    void forgetMoved(GameObject& object);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<GameObject*> moved_;
};

}  // namespace engine

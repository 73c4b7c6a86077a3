#pragma once

// The engine: owns the loaded scene, the clock, the timed sequences and deferred calls, and runs the
// frame's stages (input, physics). The services every script reaches (store, ads, log, audio pause,
// vehicle controls, application services) are the application's, handed in; a script that uses one
// includes its header. One Engine is one run of the game's process.

#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/game_time.h"
#include "platform/core/input_stage.h"
#include "platform/core/physics_system.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_library.h"
#include "platform/core/sequence.h"
#include "platform/store/key_value_store.h"

namespace engine {

class AdService;
class AppServices;
class DebugLog;
class VehicleControls;
struct Services;

class Engine {
  public:
    // The services outlive the engine (the application's session builder sees to it).
    Engine(KeyValueStore& store, SceneLibrary& scenes, Services& services);
    // With services of its own, for a probe or a test that stands alone.
    Engine(KeyValueStore& store, SceneLibrary& scenes);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // --- the frame ---------------------------------------------------------------------------
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // One frame of `realSeconds` of real time; the game clock moves by that times the time scale.
    void runFrame(double realSeconds = kFrameSeconds);
    // Called at the end of every frame, after the scene load the frame asked for: a window that shows
    // each frame as it is run (a scenario in the window) draws it here. It must only read the scene.
    void setFrameEndHook(std::function<void(Engine&)> hook) { frameEndHook_ = std::move(hook); }

    // --- time --------------------------------------------------------------------------------
    const GameTime& time() const { return time_; }
    double timeScale() const { return time_.timeScale; }
    void setTimeScale(double scale);

    // --- scenes ------------------------------------------------------------------------------
    // Asks for a scene load; it happens at the end of the current frame (or of the next one, when asked
    // between frames). Unknown scenes are logged and ignored.
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& name);
    // Loads at once: the old scene is torn down, the new one built and started (creation and enable
    // steps). On failure the old scene stays as it was and the error is returned.
    std::optional<std::string> loadSceneNow(int buildIndex);
    Scene* activeScene() const { return scene_.get(); }
    int activeSceneIndex() const { return scene_ ? scene_->buildIndex() : -1; }
    std::string activeSceneName() const { return scene_ ? scene_->name() : std::string(); }
    SceneLibrary& sceneLibrary() const { return scenes_; }
    // Starts a scene built elsewhere (tests): as loadSceneNow, without the library.
    void startScene(std::unique_ptr<Scene> scene);

    // Marks the object for removal at the end of the frame.
    void Destroy(GameObject& object);

    // --- services ----------------------------------------------------------------------------
    KeyValueStore& store() const { return store_; }
    Services& services() const { return services_; }
    AdService& ads() const;
    DebugLog& log() const;
    AppServices& app() const;
    VehicleControls& vehicleControls() const;
    bool audioPaused() const;
    void setAudioPaused(bool paused);
    // The stage that takes in the player's keys, pointers and gamepads once at the start of every frame
    // (null: nobody listens). The input room reaches its own through input::inputOf().
    InputStage* inputStage() const { return input_.get(); }
    void setInputStage(std::unique_ptr<InputStage> stage) { input_ = std::move(stage); }
    SequenceScheduler& sequences() { return sequences_; }
    void setPhysicsFactory(PhysicsFactory factory) { physicsFactory_ = std::move(factory); }
    PhysicsSystem* physics() const { return physics_.get(); }

    // --- calls into scripts ------------------------------------------------------------------
    // A deferred call: the named operation of `component` (no argument) after `seconds` of game time.
    // Dropped when the component is gone by then.
    void Invoke(Component& component, const std::string& op, double seconds);
    // Calls `op` of the `className` script on `target`, as a button or the scenario runner does.
    // Returns an error text when the object, script or operation does not exist or the argument does
    // not fit; a command string the operation does not know is logged once and ignored, as its handler
    // would ignore it.
    std::optional<std::string> invokeOperation(GameObject* target, const std::string& className,
                                               const std::string& op, const OpArg& arg,
                                               const std::string& caller);
    // Contact events, delivered to every component of `receiver` while it is active in the hierarchy.
    void deliverTriggerEnter(GameObject& receiver, GameObject& other);
    void deliverTriggerExit(GameObject& receiver, GameObject& other);
    void deliverCollision(GameObject& receiver, GameObject& other);
    void deliverDrag(GameObject& receiver, const PointerDrag& drag);
    // Runs one script step, catching a data fault at its boundary: logged once, the game goes on.
    // True when the step finished without a fault.
    // A template, so the step is called directly rather than through a std::function built per call.
    template <class Run>
    bool guarded(Component& component, const char* step, Run&& run) {
        try {
            run();
            return true;
        } catch (const std::exception& e) {
            reportStepFault(component, step, e.what());
        }
        return false;
    }
    void reportStepFault(Component& component, const char* step, const char* what);
    void reportFault(const std::string& where, const std::string& what);

    // --- lifecycle plumbing, used by GameObject and Scene ------------------------------------
    void componentAttached(Component& component);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void destroyComponent(Component& component);

  private:
    struct Deferred {
        double dueAt;
        std::uint64_t order;
        std::weak_ptr<Component> target;
        std::string op;
        // The heap keeps the earliest on top: later ones compare greater.
        bool operator>(const Deferred& o) const {
            return dueAt != o.dueAt ? dueAt > o.dueAt : order > o.order;
        }
    };

    void runFrameSteps(double realSeconds);
    void deliver(GameObject& receiver, GameObject* other, const char* step,
                 const std::function<void(Component&)>& call);
    // Most frames start, call, destroy and load nothing: each says so inline, and its work stays out
    // of the frame's own code.
    void runStarts() {
        if (!startQueue_.empty()) startQueued();
    }
    void startQueued();
    void runUpdates(bool late);
    void runDeferred() {
        if (!deferred_.empty()) runDueDeferred();
    }
    void runDueDeferred();
    void sweepDestroyed() {
        if (!destroyQueue_.empty()) destroyQueued();
    }
    void destroyQueued();
    void applyPendingLoad() {
        if (pendingLoad_) loadPending();
    }
    void loadPending();
    void tearDownScene();
    void compact(std::vector<Component*>& list);
    void compactUpdatesIfSparse();
    void callDeferred(Component& target, const std::string& op);

    KeyValueStore& store_;
    SceneLibrary& scenes_;
    std::unique_ptr<Services> ownServices_;  // only when none were handed in
    Services& services_;
    GameTime time_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<PhysicsSystem> physics_;
    PhysicsFactory physicsFactory_;
    SequenceScheduler sequences_;
    // Deferred calls waiting, as a heap on (due time, order): a frame with none due looks at one.
    std::vector<Deferred> deferred_;
    std::vector<Deferred> dueDeferred_;                                 // reused from frame to frame
    double latestDeferred_ = -std::numeric_limits<double>::infinity();  // none waits longer
    std::uint64_t deferredOrder_ = 0;
    std::unique_ptr<InputStage> input_;
    bool inFrame_ = false;
    std::optional<int> pendingLoad_;
    std::uint64_t nextComponentId_ = 1;

    // Components enabled since the last frame began, waiting for their Start. Destroyed ones leave a
    // null.
    std::vector<Component*> startQueue_;
    // Enabled components with an Update / LateUpdate, in the order they were enabled. Disabled ones
    // leave a null, swept after the next frame's walk (or between frames once nulls are half the list),
    // so the walk never shifts under itself and disabling a whole scene costs its size, not its square.
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    std::size_t updateHoles_ = 0;
    std::vector<std::weak_ptr<GameObject>> destroyQueue_;
    std::set<std::string> reportedFaults_;
    std::function<void(Engine&)> frameEndHook_;
};

}  // namespace engine

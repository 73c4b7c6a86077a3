#include "platform/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>

#include "platform/core/data_fault.h"
#include "platform/services/printable_text.h"
#include "platform/services/services.h"

namespace engine {

namespace {

std::unique_ptr<InputStage> defaultInput() {
    const InputFactory& factory = defaultInputFactory();
    return factory ? factory() : nullptr;
}

}  // namespace

Engine::Engine(KeyValueStore& store, SceneLibrary& scenes, Services& services)
    : store_(store),
      scenes_(scenes),
      services_(services),
      physicsFactory_(defaultPhysicsFactory()),
      input_(defaultInput()) {}

Engine::Engine(KeyValueStore& store, SceneLibrary& scenes)
    : store_(store),
      scenes_(scenes),
      ownServices_(std::make_unique<Services>()),
      services_(*ownServices_),
      physicsFactory_(defaultPhysicsFactory()),
      input_(defaultInput()) {}

AdService& Engine::ads() const {
    return services_.ads;
}
DebugLog& Engine::log() const {
    return services_.log;
}
AppServices& Engine::app() const {
    return services_.app;
}
VehicleControls& Engine::vehicleControls() const {
    return services_.vehicleControls;
}
bool Engine::audioPaused() const {
    return services_.audio.paused();
}
void Engine::setAudioPaused(bool paused) {
    services_.audio.set(paused);
}

Engine::~Engine() {
    tearDownScene();
}

void Engine::setTimeScale(double scale) {
    time_.timeScale = scale < 0 ? 0 : scale;
}

// The order of one frame, written down once:
//   1. the clock moves: every step of this frame sees the same time;
//      then the player's input since the last frame, once, before any script of the frame runs (game
//      time stands still while the interstitial card is up);
//   2. Start of everything enabled since the last frame, so a script's first frame comes before its
//      first Update and after every creation step of its scene;
//   3. physics, in fixed steps of game time; trigger and contact events run inside it;
//   4. Update;
//   5. timed sequences and deferred calls whose time has come (they see this frame's Updates);
//   6. LateUpdate (cameras follow what moved);
//   7. destruction last: anything that ran in this frame may still touch objects marked for removal;
//   8. a scene load asked for during the frame, on a clean scene;
//   9. the frame's store writes reach the disk, as one: a kill keeps all of the frame's events or none.
void Engine::runFrame(double realSeconds) {
    {
        StoreWriteGroup frame(store_);
        runFrameSteps(realSeconds);
    }
    // Last, so what is shown is what the next frame starts from, the new scene included, and what was
    // saved.
    if (frameEndHook_) frameEndHook_(*this);
}

void Engine::runFrameSteps(double realSeconds) {
    inFrame_ = true;
    time_.unscaledDeltaTime = realSeconds;
    time_.deltaTime = realSeconds * time_.timeScale;
    const double timeBefore = time_.time;
    time_.time += time_.deltaTime;
    time_.realtime += realSeconds;
    ++time_.frameCount;

    if (input_) {
        input_->runFrame(*this);
        // The stage may hold the game still for this frame: the interstitial card stands for a
        // full-screen ad, and the game stands still under it, as it would behind a real one, so a
        // countdown does not run out while the player cannot see it.
        if (input_->holdsTheGame()) {
            time_.time = timeBefore;
            time_.deltaTime = 0;
        }
    }
    runStarts();
    if (physics_ && time_.deltaTime > 0) physics_->step(time_.deltaTime);
    if (!updates_.empty()) runUpdates(false);
    sequences_.resumeDue(time_.time);
    runDeferred();
    if (!lateUpdates_.empty() || updateHoles_ > 0) runUpdates(true);  // the late walk also sweeps the lists
    sweepDestroyed();
    inFrame_ = false;
    applyPendingLoad();
}

void Engine::startQueued() {
    // Only those queued before this frame: a Start that enables something leaves it for the next one.
    std::vector<Component*> queue;
    queue.swap(startQueue_);
    for (Component* c : queue) {
        if (!c) continue;  // destroyed before its first frame
        c->queuedForStart_ = false;
        c->startIndex_ = Component::npos;
        if (!c->enabled_ || c->started_ || c->destroyed_) continue;  // disabled again before its first frame
        c->started_ = true;
        guarded(*c, "Start", [c] { c->Start(); });
    }
}

void Engine::runUpdates(bool late) {
    auto& list = late ? lateUpdates_ : updates_;
    const char* step = late ? "LateUpdate" : "Update";
    // Scripts enabled during the walk are appended; they wait for the next frame.
    const std::size_t n = list.size();
    // One guard around the whole walk instead of one per script (the walk is the engine's hottest
    // loop); a fault is reported as guarded() reports it, and the walk goes on after that script.
    std::size_t i = 0;
    while (i < n) {
        Component* current = nullptr;
        try {
            for (; i < n; ++i) {
                Component* c = list[i];
                if (!c || !c->started_) continue;
                current = c;
                if (late)
                    c->LateUpdate();
                else
                    c->Update();
            }
        } catch (const std::exception& e) {
            reportFault(current->className() + "." + step + " on " + current->gameObject().path(), e.what());
            ++i;
        }
    }
    if (late && updateHoles_ > 0) {
        compact(updates_);
        compact(lateUpdates_);
        updateHoles_ = 0;
    }
}

void Engine::compactUpdatesIfSparse() {
    // Between frames a disable leaves its null too; sweeping once the nulls are half the lists keeps
    // the sweeps' cost proportional to the disables that made them.
    if (updateHoles_ == 0 || updateHoles_ * 2 < updates_.size() + lateUpdates_.size()) return;
    compact(updates_);
    compact(lateUpdates_);
    updateHoles_ = 0;
}

void Engine::compact(std::vector<Component*>& list) {
    const bool late = &list == &lateUpdates_;
    std::size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        (late ? c->lateUpdateIndex_ : c->updateIndex_) = out;
        list[out++] = c;
    }
    list.resize(out);
}

void Engine::runDueDeferred() {
    constexpr double kSlack = 1e-9;
    // Taken off the heap in (due time, order) before any runs: calls they make wait for a later frame.
    dueDeferred_.clear();
    if (!deferred_.empty() && latestDeferred_ <= time_.time + kSlack) {
        // All of them are due (calls made for this very frame, or at one delay): the heap is taken
        // whole; made in due order, as they usually are, it is sorted already.
        const auto earlier = [](const Deferred& a, const Deferred& b) { return b > a; };
        if (!std::is_sorted(deferred_.begin(), deferred_.end(), earlier))
            std::sort(deferred_.begin(), deferred_.end(), earlier);
        dueDeferred_.swap(deferred_);
        latestDeferred_ = -std::numeric_limits<double>::infinity();
    }
    while (!deferred_.empty() && deferred_.front().dueAt <= time_.time + kSlack) {
        std::pop_heap(deferred_.begin(), deferred_.end(), std::greater<>());
        dueDeferred_.push_back(std::move(deferred_.back()));
        deferred_.pop_back();
    }
    if (dueDeferred_.empty()) return;
    std::vector<Deferred> due;
    due.swap(dueDeferred_);
    for (auto& d : due) {
        auto target = d.target.lock();
        if (!target || target->destroyed_) continue;
        callDeferred(*target, d.op);
    }
    due.clear();
    if (dueDeferred_.capacity() < due.capacity()) dueDeferred_.swap(due);
}

// The operation of that very script: an object may carry two scripts of one class, each with its own
// deferred calls.
void Engine::callDeferred(Component& target, const std::string& op) {
    const ClassInfo* info = target.classInfo();
    if (!info) return reportFault("deferred call", "there is no script class " + target.className());
    const OpInfo* operation = info->op(op);
    if (!operation) return reportFault("deferred call", target.className() + " has no operation " + op);
    if (operation->arg != ArgKind::None)
        return reportFault("deferred call", target.className() + "." + op + " takes " +
                                                describe(operation->arg) + ", given " +
                                                describe(ArgKind::None));
    guarded(target, op.c_str(), [&] { operation->call(target, OpArg{}); });
}

void Engine::Invoke(Component& component, const std::string& op, double seconds) {
    const double dueAt = time_.time + std::max(0.0, seconds);
    latestDeferred_ = std::max(latestDeferred_, dueAt);
    deferred_.push_back(
        {dueAt, deferredOrder_++, std::weak_ptr<Component>(component.shared_from_this()), op});
    std::push_heap(deferred_.begin(), deferred_.end(), std::greater<>());
}

std::optional<std::string> Engine::invokeOperation(GameObject* target, const std::string& className,
                                                   const std::string& op, const OpArg& arg,
                                                   const std::string& caller) {
    auto fail = [&](const std::string& why) {
        reportFault(caller, why);
        return std::optional<std::string>(why);
    };
    if (!target) return fail("it is bound to no object");
    const ClassInfo* info = Registry::instance().find(className);
    if (!info) return fail("there is no script class " + className);
    Component* script = nullptr;
    for (auto& c : target->components())
        if (info->isInstance(*c)) {
            script = c.get();
            break;
        }
    if (!script) return fail(target->path() + " carries no " + className);
    const OpInfo* operation = info->op(op);
    if (!operation) return fail(className + " has no operation " + op);
    OpArg given = arg;
    if (auto misfit = operation->fit(className, given)) return fail(*misfit);
    // The handler would ignore it without a word; a string no handler knows is a fault of whoever sent it.
    if (given.kind == ArgKind::Text && !operation->knows(given.text)) {
        reportFault(className + "." + op + " on " + target->path(),
                    "unknown command \"" + given.text + "\" from " + caller + ", ignored");
        return std::nullopt;
    }
    // A button pressed between frames (the scenario runner's) saves what it wrote as one.
    StoreWriteGroup event(store_);
    guarded(*script, op.c_str(), [&] { operation->call(*script, given); });
    return std::nullopt;
}

void Engine::reportStepFault(Component& component, const char* step, const char* what) {
    reportFault(component.className() + "." + step + " on " + component.gameObject().path(), what);
}

void Engine::reportFault(const std::string& where, const std::string& what) {
    // Names and texts of the scene file are quoted in it: one readable line, whatever they hold.
    const std::string line = printable("data fault in " + where + ": " + what);
    // Once per scene: a faulty Update would otherwise fill the log sixty times a second.
    if (!reportedFaults_.insert(line).second) return;
    services_.log.write(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void Engine::componentAttached(Component& component) {
    component.id_ = nextComponentId_++;
}

void Engine::enableComponent(Component& c) {
    if (c.enabled_ || c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(c, "Awake", [&c] { c.Awake(); });
        // Awake may have deactivated the object; then OnEnable waits for the next activation.
        if (!c.gameObject().activeInHierarchy() || c.destroyed_) return;
    }
    c.enabled_ = true;
    if (c.hasUpdate_ && c.updateIndex_ == Component::npos) {
        c.updateIndex_ = updates_.size();
        updates_.push_back(&c);
    }
    if (c.hasLateUpdate_ && c.lateUpdateIndex_ == Component::npos) {
        c.lateUpdateIndex_ = lateUpdates_.size();
        lateUpdates_.push_back(&c);
    }
    if (!c.started_ && !c.queuedForStart_) {
        c.queuedForStart_ = true;
        c.startIndex_ = startQueue_.size();
        startQueue_.push_back(&c);
    }
    guarded(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Engine::disableComponent(Component& c) {
    if (!c.enabled_) return;
    c.enabled_ = false;
    if (c.updateIndex_ != Component::npos) {
        updates_[c.updateIndex_] = nullptr;
        c.updateIndex_ = Component::npos;
        ++updateHoles_;
    }
    if (c.lateUpdateIndex_ != Component::npos) {
        lateUpdates_[c.lateUpdateIndex_] = nullptr;
        c.lateUpdateIndex_ = Component::npos;
        ++updateHoles_;
    }
    // Deactivation ends the object's timed sequences without their remaining steps.
    sequences_.cancelOwnedBy(c);
    guarded(c, "OnDisable", [&c] { c.OnDisable(); });
    if (!inFrame_) compactUpdatesIfSparse();
}

void Engine::destroyComponent(Component& c) {
    if (c.destroyed_) return;
    disableComponent(c);
    sequences_.cancelOwnedBy(c);
    c.destroyed_ = true;
    if (c.awoken_) guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
    if (c.queuedForStart_) {
        // Its place is kept as a null: the queue may be walked right now, and no other entry moves.
        if (c.startIndex_ < startQueue_.size() && startQueue_[c.startIndex_] == &c)
            startQueue_[c.startIndex_] = nullptr;
        c.startIndex_ = Component::npos;
        c.queuedForStart_ = false;
    }
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(object.weak_from_this());
    if (!inFrame_) sweepDestroyed();
}

void Engine::destroyQueued() {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& weak : queue) {
        auto object = weak.lock();
        if (!object || !scene_ || &object->scene() != scene_.get()) continue;
        if (object->activeInHierarchy_) object->propagateActivation(false);
        std::vector<GameObject*> subtree;
        std::function<void(GameObject&)> collect = [&](GameObject& o) {
            subtree.push_back(&o);
            for (auto& ch : o.children_) collect(*ch);
        };
        collect(*object);
        for (GameObject* o : subtree) {
            if (physics_) physics_->removing(*o);
            for (auto& c : o->components_) destroyComponent(*c);
        }
        scene_->detach(*object);  // last owner: the object and its subtree are freed here
    }
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.count()) {
        reportFault("LoadScene", "there is no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = buildIndex;
}

void Engine::LoadScene(const std::string& name) {
    auto index = scenes_.indexOf(name);
    if (!index) {
        reportFault("LoadScene", "there is no scene named \"" + name + "\"");
        return;
    }
    pendingLoad_ = *index;
}

void Engine::loadPending() {
    const int index = *pendingLoad_;
    pendingLoad_.reset();
    if (auto error = loadSceneNow(index)) reportFault("LoadScene", *error);
}

std::optional<std::string> Engine::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= scenes_.count())
        return "there is no scene with build index " + std::to_string(buildIndex);
    StoreWriteGroup event(store_);
    SceneBuild built = scenes_.build(buildIndex, *this);
    if (!built.scene) return built.error;
    try {
        startScene(std::move(built.scene));
    } catch (const std::bad_alloc&) {
        // Its physics world or its first steps did not fit: no half-started scene is left to run.
        tearDownScene();
        return "there is not enough memory to start it";
    }
    return std::nullopt;
}

void Engine::startScene(std::unique_ptr<Scene> scene) {
    StoreWriteGroup event(store_);
    tearDownScene();
    scene_ = std::move(scene);
    reportedFaults_.clear();
    if (physicsFactory_) physics_ = physicsFactory_(*scene_);
    scene_->goLive();
}

void Engine::tearDownScene() {
    if (!scene_) return;
    scene_->tearDown();
    sequences_.cancelAll();
    deferred_.clear();
    latestDeferred_ = -std::numeric_limits<double>::infinity();
    startQueue_.clear();
    updates_.clear();
    lateUpdates_.clear();
    updateHoles_ = 0;
    destroyQueue_.clear();
    pendingLoad_.reset();
    physics_.reset();
    scene_.reset();
}

void Engine::deliver(GameObject& receiver, GameObject* other, const char* step,
                     const std::function<void(Component&)>& call) {
    if (!receiver.activeInHierarchy()) return;
    // Both objects stay alive through the calls, and the component list is copied: a step may destroy
    // either object or add components.
    auto keep = receiver.shared_from_this();
    auto keepOther = other ? other->shared_from_this() : nullptr;
    auto components = receiver.components();
    // Inside a frame this joins the frame's group; a contact made between frames is an event of its own.
    StoreWriteGroup event(store_);
    for (auto& c : components)
        if (c->enabled_) guarded(*c, step, [&] { call(*c); });
}

void Engine::deliverTriggerEnter(GameObject& receiver, GameObject& other) {
    deliver(receiver, &other, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
}

void Engine::deliverTriggerExit(GameObject& receiver, GameObject& other) {
    deliver(receiver, &other, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
}

void Engine::deliverCollision(GameObject& receiver, GameObject& other) {
    deliver(receiver, &other, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(other); });
}

void Engine::deliverDrag(GameObject& receiver, const PointerDrag& drag) {
    deliver(receiver, nullptr, "OnDrag", [&](Component& c) { c.OnDrag(drag); });
}

}  // namespace engine

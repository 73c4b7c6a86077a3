/*
 * Turns a running level into log lines by comparing its state after a frame with the state
 * remembered from before. levelStarted takes the first snapshot (score, arrow target, truck hold,
 * animation flags) and must come before afterFrame, which prints the differences and renews the
 * snapshot. Both need a watched engine; say works without one. The level is looked up afresh
 * through the GameManager instance, and a missing manager, truck or panel reads as null or false.
 */
#include "app/demo_narrator.h"

#include <cstdio>

#include "mode1/CheckPointCollect.h"
#include "mode1/Control.h"
#include "mode1/GameManager.h"
#include "mode1/aroowfunction.h"
#include "platform/components/animator.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_body.h"
#include "progress/keys.h"

namespace app {

namespace {

// The entry at `index` of a per-level list, or null where the list has none.
engine::GameObject* entry(const engine::Array<engine::Ref<engine::GameObject>>& list, int index) {
    // A list of 3 answers for indexes 0 to 2. The slot itself may hold null too, so callers test
    // the result either way.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[index].get();
}

bool isUnder(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

game::GameManager* manager() {
    return game::GameManager::Inst.get();
}

engine::GameObject* truckInPlay() {
    game::GameManager* m = manager();
    return m ? entry(m->Trucks, m->Truckno) : nullptr;
}

engine::GameObject* levelInPlay() {
    game::GameManager* m = manager();
    return m ? entry(m->Levels, m->Levelno) : nullptr;
}

// The pointer to member lets one lookup serve both result panels. An active panel inside a hidden
// parent reads as not shown.
bool panelShown(const engine::Ref<engine::GameObject> game::GameManager::*panel) {
    game::GameManager* m = manager();
    engine::GameObject* shown = m ? (m->*panel).get() : nullptr;
    return shown && shown->activeInHierarchy();
}

std::string nameOf(const engine::GameObject* object) {
    return object ? object->name() : std::string("nothing");
}

}  // namespace

// At 12.5 s the stamp is "[  12.50] "; the padding keeps the text aligned up to 9999.99.
void DemoNarrator::say(const std::string& text) {
    char stamp[24];
    std::snprintf(stamp, sizeof stamp, "[%7.2f] ", secondsSinceStart());
    out_ << stamp << text << "\n";
}

double DemoNarrator::secondsSinceStart() const {
    return engine_ ? engine_->time().time - startTime_ : 0;
}

engine::GameObject* DemoNarrator::arrowTarget() const {
    game::GameManager* m = manager();
    if (!m) return nullptr;
    // The same choice the checkpoints make: the first truck's own flag decides which arrow is in play.
    engine::GameObject* first = entry(m->Trucks, 0);
    engine::GameObject* arrow =
        (first && first->activeSelf()) ? m->Truck1aroows.get() : m->Truck2Aroows.get();
    auto* pointer = arrow ? arrow->getComponent<game::aroowfunction>() : nullptr;
    return pointer ? entry(pointer->target, m->Levelno) : nullptr;
}

bool DemoNarrator::won() const {
    return panelShown(&game::GameManager::Win_Panel);
}

bool DemoNarrator::failed() const {
    return panelShown(&game::GameManager::Failed_Panel);
}

// The hold is read from the physics: a kinematic body is not moved by forces. Without a truck or a
// body the answer is no.
bool DemoNarrator::truckHeld() const {
    engine::GameObject* truck = truckInPlay();
    auto* body = truck ? truck->getComponent<engine::Rigidbody>() : nullptr;
    return body && body->isKinematic;
}

void DemoNarrator::levelStarted() {
    // Set before the say below, or the opening line would be stamped with the engine's whole
    // running time.
    startTime_ = engine_->time().time;
    game::GameManager* m = manager();
    engine::GameObject* level = levelInPlay();
    engine::GameObject* truck = truckInPlay();
    // The scene holds the other levels as well, so the parent test keeps their checkpoints out of
    // the count.
    int checkpoints = 0;
    if (level)
        engine_->activeScene()->forEachObject([&](engine::GameObject& o) {
            if (o.getComponent<game::CheckPointCollect>() && isUnder(o, *level)) ++checkpoints;
            return true;
        });
    say("mode 1 demo: level " + std::to_string(m ? m->Levelno : -1) + " (" + nameOf(level) + "), truck " +
        nameOf(truck) + ", " + std::to_string(checkpoints) + " checkpoints to collect, the arrow shows " +
        nameOf(arrowTarget()));
    // A score already in the store is the starting point, so points from an earlier run are not
    // told as new.
    lastScore_ = engine_->store().ReadInt(game::keys::score);
    // The weak pointer does not keep a destroyed target alive; the name is kept beside it as text
    // so that it can still be printed.
    lastTarget_ = arrowTarget() ? arrowTarget()->weak_from_this() : std::weak_ptr<engine::GameObject>();
    lastTargetName_ = nameOf(arrowTarget());
    lastHeld_ = truckHeld();
    watchAnimators();
}

void DemoNarrator::watchAnimators() {
    flags_.clear();
    engine::GameObject* level = levelInPlay();
    if (!level) return;
    engine_->activeScene()->forEachObject([&](engine::GameObject& o) {
        auto* animator = o.getComponent<engine::Animator>();
        // The parameter is checked with knows before it is read. Its present value becomes the
        // baseline, so a gate already open at the start is not announced.
        if (o.tag() == "gate" && animator && animator->knows("DOOROPEN") && isUnder(o, *level))
            flags_.push_back({o.weak_from_this(), "DOOROPEN", "gate " + o.name() + " opens",
                              "gate " + o.name() + " closes", animator->GetBool("DOOROPEN")});
        return true;
    });
    // The barrier rods are the truck's per-level police lists: only this level's entries can move.
    engine::GameObject* truck = truckInPlay();
    auto* rules = truck ? truck->getComponent<game::Control>() : nullptr;
    game::GameManager* m = manager();
    if (!rules || !m) return;
    // Both lists are indexed by level; a missing entry, or a rod without the OpenRod parameter,
    // adds nothing to watch.
    for (const auto* rods : {&rules->StartRod, &rules->EndRod}) {
        engine::GameObject* rod = entry(*rods, m->Levelno);
        auto* animator = rod ? rod->getComponent<engine::Animator>() : nullptr;
        if (!animator || !animator->knows("OpenRod")) continue;
        const std::string barrier = rod->parent() ? rod->parent()->name() : rod->name();
        flags_.push_back({rod->weak_from_this(), "OpenRod", barrier + ": the rod lifts",
                          barrier + ": the rod comes down", animator->GetBool("OpenRod")});
    }
}

void DemoNarrator::afterFrame() {
    const int score = engine_->store().ReadInt(game::keys::score);
    // Must run before the target is renewed below: tellCheckpoint prints the old lastTargetName_,
    // and after the renewal it would name the next checkpoint as the one collected.
    if (score != lastScore_) tellCheckpoint(score);
    engine::GameObject* target = arrowTarget();
    if (target != lastTarget_.lock().get()) {
        lastTarget_ = target ? target->weak_from_this() : std::weak_ptr<engine::GameObject>();
        lastTargetName_ = nameOf(target);
    }

    const bool held = truckHeld();
    if (held != lastHeld_)
        say(held ? "police check: the truck is held at the barrier" : "police check over: the truck may go");
    lastHeld_ = held;

    // A flag that stays on is told once, when it changes. Changes that cancel out within one frame
    // go unseen, and an object destroyed meanwhile no longer locks and is skipped.
    for (WatchedFlag& flag : flags_) {
        auto object = flag.object.lock();
        auto* animator = object ? object->getComponent<engine::Animator>() : nullptr;
        if (!animator) continue;
        const bool now = animator->GetBool(flag.parameter);
        if (now != flag.last) say(now ? flag.onYes : flag.onNo);
        flag.last = now;
    }
}

// The arrow moves on in the same frame as the points are paid, so the name kept from the frame before
// is the checkpoint just collected.
void DemoNarrator::tellCheckpoint(int score) {
    // Going from 100 to 150 prints "+50 points, score 150". Renewing lastScore_ afterwards keeps
    // the next frame from telling it again.
    say("checkpoint " + lastTargetName_ + " collected: +" + std::to_string(score - lastScore_) +
        " points, score " + std::to_string(score) + "; the arrow now shows " + nameOf(arrowTarget()));
    lastScore_ = score;
}

}  // namespace app

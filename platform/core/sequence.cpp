#include "platform/core/sequence.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/data_fault.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() {
    // A fault inside a step ends this sequence; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        owner->engine().reportFault(owner->className() + " (timed sequence)", e.what());
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<Sequence::promise_type> handle) {
    Component& owner = *handle.promise().owner;
    if (!owner.gameObject().activeInHierarchy() || owner.gameObject().destroyPending()) {
        // A sequence cannot wait on an inactive object: it ends here, as it would on deactivation.
        handle.destroy();
        return;
    }
    Engine& eng = owner.engine();
    eng.sequences().schedule(handle, eng.time().time + std::max(0.0, seconds_));
}

SequenceScheduler::~SequenceScheduler() {
    cancelAll();
}

void SequenceScheduler::schedule(std::coroutine_handle<Sequence::promise_type> handle, double wakeAt) {
    const std::uint64_t id = nextId_++;
    queue_.push({wakeAt, id});
    live_.emplace(id, Waiting{handle});
    byOwner_[handle.promise().owner].push_back(id);
}

void SequenceScheduler::resumeDue(double now) {
    // Allow for the rounding of a clock summed frame by frame: 12 frames of 1/60 s are 0.2 s.
    constexpr double kSlack = 1e-9;
    due_.clear();
    while (!queue_.empty() && queue_.top().wakeAt <= now + kSlack) {
        due_.push_back(queue_.top());
        queue_.pop();
    }
    // Sequences that start waiting while these run are due at the earliest on the next frame.
    for (const Entry& e : due_) {
        auto it = live_.find(e.id);
        if (it == live_.end()) continue;  // cancelled meanwhile
        auto handle = it->second.handle;
        live_.erase(it);
        auto& owned = byOwner_[handle.promise().owner];
        owned.erase(std::remove(owned.begin(), owned.end(), e.id), owned.end());
        if (owned.empty()) byOwner_.erase(handle.promise().owner);
        handle.resume();
    }
}

void SequenceScheduler::cancelOwnedBy(Component& owner) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    const std::vector<std::uint64_t> ids = std::move(it->second);
    byOwner_.erase(it);
    for (auto id : ids) {
        auto w = live_.find(id);
        if (w == live_.end()) continue;
        auto handle = w->second.handle;
        live_.erase(w);
        handle.destroy();
    }
}

void SequenceScheduler::cancelAll() {
    auto all = std::move(live_);
    live_.clear();
    byOwner_.clear();
    for (auto& [id, w] : all) w.handle.destroy();
    queue_ = {};
}

}  // namespace engine

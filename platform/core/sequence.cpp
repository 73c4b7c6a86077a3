#include "platform/core/sequence.h"

#include <algorithm>
#include <limits>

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

std::uint32_t& SequenceScheduler::headOf(Component& owner) {
    if (owner.waitEpoch_ != epoch_) {
        owner.waitEpoch_ = epoch_;
        owner.firstWait_ = kNone;
    }
    return owner.firstWait_;
}

void SequenceScheduler::schedule(std::coroutine_handle<Sequence::promise_type> handle, double wakeAt) {
    std::uint32_t index = freeHead_;
    if (index != kNone) {
        freeHead_ = waiters_[index].nextOwned;
    } else {
        index = static_cast<std::uint32_t>(waiters_.size());
        waiters_.emplace_back();
    }
    Component& owner = *handle.promise().owner;
    std::uint32_t& head = headOf(owner);
    Waiter& w = waiters_[index];
    w.handle = handle;
    w.owner = &owner;
    w.order = nextOrder_++;
    w.live = true;
    w.prevOwned = kNone;
    w.nextOwned = head;
    if (head != kNone) waiters_[head].prevOwned = index;
    head = index;
    ++live_;
    w.queued = true;
    push({wakeAt, w.order, index});
}

// Waits that wake within the horizon go to the near heap, the others to the far one, so that many
// long waits do not deepen the heap the frame-by-frame waits go through.
void SequenceScheduler::push(const HeapEntry& e) {
    Waiter& w = waiters_[e.waiter];
    w.far = e.wakeAt > horizonFrom_ + kHorizon;
    auto& heap = w.far ? far_ : heap_;
    if (!w.far) latestWake_ = std::max(latestWake_, e.wakeAt);
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), later);
}

bool SequenceScheduler::current(const HeapEntry& e) const {
    return e.waiter < waiters_.size() && waiters_[e.waiter].live && waiters_[e.waiter].order == e.order;
}

void SequenceScheduler::resumeWaiting(double now) {
    // Allow for the rounding of a clock summed frame by frame: 12 frames of 1/60 s are 0.2 s.
    constexpr double kSlack = 1e-9;
    due_.clear();
    // Far waits that come within the horizon move to the near heap; every due wait is then there.
    while (!far_.empty() && far_.front().wakeAt <= now + kHorizon) {
        const HeapEntry e = far_.front();
        std::pop_heap(far_.begin(), far_.end(), later);
        far_.pop_back();
        if (!current(e)) {
            --staleFar_;
            continue;
        }
        push(e);
    }
    if (!heap_.empty() && latestWake_ <= now + kSlack) {
        // Everything that waits is due (sequences that wait a frame at a time): the heap is taken
        // whole. Waits made in wake order, the usual case, leave it sorted already.
        const auto before = [](const HeapEntry& a, const HeapEntry& b) { return a.before(b); };
        if (!std::is_sorted(heap_.begin(), heap_.end(), before))
            std::sort(heap_.begin(), heap_.end(), before);
        for (const HeapEntry& e : heap_) {
            if (!current(e)) continue;
            waiters_[e.waiter].queued = false;
            due_.push_back({e.waiter, e.order});
        }
        heap_.clear();
        staleNear_ = 0;
        latestWake_ = -std::numeric_limits<double>::infinity();
    }
    while (!heap_.empty() && heap_.front().wakeAt <= now + kSlack) {
        const HeapEntry e = heap_.front();
        std::pop_heap(heap_.begin(), heap_.end(), later);
        heap_.pop_back();
        if (!current(e)) {
            --staleNear_;
            continue;
        }
        waiters_[e.waiter].queued = false;
        due_.push_back({e.waiter, e.order});
    }
    // Sequences that start waiting while these run are due at the earliest on the next frame.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        const Due d = due_[i];
        if (d.waiter >= waiters_.size()) continue;  // everything was dropped meanwhile
        Waiter& w = waiters_[d.waiter];
        if (!w.live || w.order != d.order) continue;  // cancelled meanwhile
        auto handle = w.handle;                       // not const: resume() is non-const in older libraries
        release(d.waiter);
        handle.resume();
    }
    due_.clear();
}

// Takes the wait out of its owner's list and frees its slot (it has already left the heap).
void SequenceScheduler::release(std::uint32_t index) {
    Waiter& w = waiters_[index];
    if (w.prevOwned != kNone)
        waiters_[w.prevOwned].nextOwned = w.nextOwned;
    else
        headOf(*w.owner) = w.nextOwned;
    if (w.nextOwned != kNone) waiters_[w.nextOwned].prevOwned = w.prevOwned;
    w.live = false;
    w.handle = {};
    w.owner = nullptr;
    w.prevOwned = kNone;
    w.nextOwned = freeHead_;
    freeHead_ = index;
    --live_;
}

void SequenceScheduler::cancelOwnedBy(Component& owner) {
    std::uint32_t index = headOf(owner);
    if (index == kNone) return;
    // Every wait leaves the scheduler before any sequence frame is destroyed: destroying one runs the
    // destructors of its locals, which must find the scheduler whole.
    std::vector<std::coroutine_handle<Sequence::promise_type>> ended;
    while (index != kNone) {
        Waiter& w = waiters_[index];
        const std::uint32_t next = w.nextOwned;
        if (w.queued) ++(w.far ? staleFar_ : staleNear_);  // its heap entry no longer matches a live wait
        w.queued = false;
        ended.push_back(w.handle);
        release(index);
        index = next;
    }
    dropStaleEntries();
    for (auto handle : ended) handle.destroy();
}

// Cancelled waits leave their heap entries behind (taking one out of the middle of a heap would cost
// every wake a record of where each entry sits); once they are half the heap, they are swept out, so
// they never hold more than the live waits do.
void SequenceScheduler::dropStaleEntries() {
    auto sweep = [this](std::vector<HeapEntry>& heap, std::size_t& stale) {
        if (stale == 0 || stale * 2 < heap.size()) return;
        std::erase_if(heap, [this](const HeapEntry& e) { return !current(e); });
        std::make_heap(heap.begin(), heap.end(), later);
        stale = 0;
    };
    sweep(heap_, staleNear_);
    sweep(far_, staleFar_);
}

void SequenceScheduler::cancelAll() {
    std::vector<std::coroutine_handle<Sequence::promise_type>> ended;
    for (const Waiter& w : waiters_)
        if (w.live) ended.push_back(w.handle);
    waiters_.clear();
    heap_.clear();
    far_.clear();
    staleNear_ = staleFar_ = 0;
    latestWake_ = -std::numeric_limits<double>::infinity();
    freeHead_ = kNone;
    live_ = 0;
    ++epoch_;
    for (auto handle : ended) handle.destroy();
}

}  // namespace engine

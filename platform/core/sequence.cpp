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
    latestWake_ = std::max(latestWake_, wakeAt);
    heap_.push_back({wakeAt, w.order, index});
    w.heapPos = static_cast<std::uint32_t>(heap_.size() - 1);
    siftUp(heap_.size() - 1);
}

void SequenceScheduler::resumeDue(double now) {
    // Allow for the rounding of a clock summed frame by frame: 12 frames of 1/60 s are 0.2 s.
    constexpr double kSlack = 1e-9;
    due_.clear();
    if (!heap_.empty() && latestWake_ <= now + kSlack) {
        // Everything that waits is due (sequences that wait a frame at a time): the heap is taken
        // whole. Waits made in wake order, the usual case, leave it sorted already.
        const auto before = [](const HeapEntry& a, const HeapEntry& b) { return a.before(b); };
        if (!std::is_sorted(heap_.begin(), heap_.end(), before))
            std::sort(heap_.begin(), heap_.end(), before);
        for (const HeapEntry& e : heap_) {
            waiters_[e.waiter].heapPos = kNone;
            due_.push_back({e.waiter, e.order});
        }
        heap_.clear();
        latestWake_ = -std::numeric_limits<double>::infinity();
    }
    while (!heap_.empty() && heap_.front().wakeAt <= now + kSlack) {
        due_.push_back({heap_.front().waiter, heap_.front().order});
        popTop();
    }
    // Sequences that start waiting while these run are due at the earliest on the next frame.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        const Due d = due_[i];
        if (d.waiter >= waiters_.size()) continue;  // everything was dropped meanwhile
        Waiter& w = waiters_[d.waiter];
        if (!w.live || w.order != d.order) continue;  // cancelled meanwhile
        const auto handle = w.handle;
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
        if (w.heapPos != kNone) removeFromHeap(w.heapPos);
        ended.push_back(w.handle);
        release(index);
        index = next;
    }
    for (auto handle : ended) handle.destroy();
}

void SequenceScheduler::cancelAll() {
    std::vector<std::coroutine_handle<Sequence::promise_type>> ended;
    for (const Waiter& w : waiters_)
        if (w.live) ended.push_back(w.handle);
    waiters_.clear();
    heap_.clear();
    latestWake_ = -std::numeric_limits<double>::infinity();
    freeHead_ = kNone;
    live_ = 0;
    ++epoch_;
    for (auto handle : ended) handle.destroy();
}

// --- the heap: smallest (wake time, order) on top, every wait knowing its place ------------------

void SequenceScheduler::place(std::size_t pos, const HeapEntry& entry) {
    heap_[pos] = entry;
    waiters_[entry.waiter].heapPos = static_cast<std::uint32_t>(pos);
}

void SequenceScheduler::siftUp(std::size_t pos) {
    const HeapEntry entry = heap_[pos];
    while (pos > 0) {
        const std::size_t parent = (pos - 1) / 2;
        if (!entry.before(heap_[parent])) break;
        place(pos, heap_[parent]);
        pos = parent;
    }
    place(pos, entry);
}

void SequenceScheduler::siftDown(std::size_t pos) {
    const HeapEntry entry = heap_[pos];
    const std::size_t n = heap_.size();
    for (;;) {
        std::size_t child = 2 * pos + 1;
        if (child >= n) break;
        if (child + 1 < n && heap_[child + 1].before(heap_[child])) ++child;
        if (!heap_[child].before(entry)) break;
        place(pos, heap_[child]);
        pos = child;
    }
    place(pos, entry);
}

void SequenceScheduler::popTop() {
    removeFromHeap(0);
}

void SequenceScheduler::removeFromHeap(std::uint32_t pos) {
    waiters_[heap_[pos].waiter].heapPos = kNone;
    const HeapEntry last = heap_.back();
    heap_.pop_back();
    if (pos == heap_.size()) return;
    place(pos, last);
    if (pos > 0 && last.before(heap_[(pos - 1) / 2]))
        siftUp(pos);
    else
        siftDown(pos);
}

}  // namespace engine

#pragma once

// Timed sequences: routines of a script that wait game seconds between their steps, written as C++20
// coroutines so that they read like their step tables:
//
//     engine::Sequence Control::delay2() {
//         co_await engine::WaitSeconds(0.2);
//         ...first step...
//         co_await engine::WaitSeconds(6);
//         ...
//     }
//
// Rules the game relies on:
//   - calling the routine runs it up to its first wait inside the call;
//   - waits count game time (scaled by the global time scale; they stand still at scale 0);
//   - a sequence belongs to the component whose member it is, and is ended without its remaining steps
//     when that component's object is deactivated or destroyed, or the scene is left;
//   - several copies of the same sequence may run at once.
// Only member functions of a Component can be sequences: the owner is taken from the call itself.

#include <cstdint>
#include <exception>
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/core/coroutine_header.h"

namespace engine {

class Component;

struct Sequence {
    struct promise_type {
        Component* owner;
        const char* name = "sequence";

        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) : owner(&self) {}

        Sequence get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
};

class WaitSeconds {
  public:
    explicit WaitSeconds(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> handle);
    void await_resume() const noexcept {}

  private:
    double seconds_;
};

// Holds the sequences that wait, ordered by the game time they wake at (ties: the order they began to
// wait), so a frame with nothing due costs one look at the earliest. Built for many thousands of waits:
// a wait lives in a reused slot, the order is a heap of small entries, and each owner's waits are a
// list threaded through the slots. Waking, starting and cancelling a wait allocate nothing once the
// scheduler has grown to its size; cancelled waits are never more than half of what the heap holds.
class SequenceScheduler {
  public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    void schedule(std::coroutine_handle<Sequence::promise_type> handle, double wakeAt);
    // Resumes, in order, every sequence due at `now` that was waiting when the call began.
    void resumeDue(double now) {
        horizonFrom_ = now;  // the horizon moves on even when nothing waits
        if (!heap_.empty() || !far_.empty()) resumeWaiting(now);
    }
    // Ends every waiting sequence of that component without running its remaining steps.
    void cancelOwnedBy(Component& owner);
    void cancelAll();
    std::size_t waiting() const { return live_; }
    // Entries in the wake order, cancelled ones not yet swept out included: at most twice waiting(),
    // beyond a handful.
    std::size_t held() const { return heap_.size() + far_.size(); }

  private:
    void resumeWaiting(double now);
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
    struct Waiter {
        std::coroutine_handle<Sequence::promise_type> handle;
        Component* owner = nullptr;
        std::uint64_t order = 0;  // unique for ever: ties between equal wake times, and a ticket
        std::uint32_t prevOwned = kNone;
        std::uint32_t nextOwned = kNone;  // on a free slot: the next free one
        bool live = false;
        bool queued = false;  // its entry is in a heap (not yet taken out as due)
        bool far = false;     // in the far heap
    };
    struct HeapEntry {
        double wakeAt;
        std::uint64_t order;
        std::uint32_t waiter;
        bool before(const HeapEntry& o) const {
            return wakeAt != o.wakeAt ? wakeAt < o.wakeAt : order < o.order;
        }
    };
    // The heap's order: the earliest on top.
    static bool later(const HeapEntry& a, const HeapEntry& b) { return b.before(a); }
    struct Due {
        std::uint32_t waiter;
        std::uint64_t order;
    };

    std::uint32_t& headOf(Component& owner);
    void release(std::uint32_t index);
    bool current(const HeapEntry& e) const;
    void push(const HeapEntry& e);
    void dropStaleEntries();

    std::vector<Waiter> waiters_;
    std::uint32_t freeHead_ = kNone;
    // Game seconds ahead of the present frame that the near heap covers.
    static constexpr double kHorizon = 1.0;
    std::vector<HeapEntry> heap_;  // waits due within the horizon
    std::vector<HeapEntry> far_;   // the others
    double horizonFrom_ = 0;       // the game time of the last frame
    // No wait in the heap wakes later than this (it may have left since).
    double latestWake_ = -std::numeric_limits<double>::infinity();
    std::vector<Due> due_;
    std::size_t live_ = 0;
    std::size_t staleNear_ = 0;  // heap entries of cancelled waits
    std::size_t staleFar_ = 0;
    std::uint64_t nextOrder_ = 1;
    // Owners keep the head of their list; it counts only when stamped with this scheduler's present
    // epoch, so dropping everything never has to visit the owners.
    std::uint64_t epoch_ = 1;
};

}  // namespace engine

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

#include <coroutine>
#include <cstdint>
#include <exception>
#include <limits>
#include <type_traits>
#include <vector>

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
// a wait lives in a reused slot, the order is a heap that knows where each wait sits in it, and each
// owner's waits are a list threaded through the slots. Waking, starting and cancelling a wait allocate
// nothing once the scheduler has grown to its size, and a cancelled wait leaves the heap at once.
class SequenceScheduler {
  public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler();

    void schedule(std::coroutine_handle<Sequence::promise_type> handle, double wakeAt);
    // Resumes, in order, every sequence due at `now` that was waiting when the call began.
    void resumeDue(double now);
    // Ends every waiting sequence of that component without running its remaining steps.
    void cancelOwnedBy(Component& owner);
    void cancelAll();
    std::size_t waiting() const { return live_; }
    // Entries in the wake order. A cancelled wait leaves it at once, so between frames this is waiting().
    std::size_t held() const { return heap_.size(); }

  private:
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
    struct Waiter {
        std::coroutine_handle<Sequence::promise_type> handle;
        Component* owner = nullptr;
        std::uint64_t order = 0;  // unique for ever: ties between equal wake times, and a ticket
        std::uint32_t heapPos = kNone;
        std::uint32_t prevOwned = kNone;
        std::uint32_t nextOwned = kNone;  // on a free slot: the next free one
        bool live = false;
    };
    struct HeapEntry {
        double wakeAt;
        std::uint64_t order;
        std::uint32_t waiter;
        bool before(const HeapEntry& o) const {
            return wakeAt != o.wakeAt ? wakeAt < o.wakeAt : order < o.order;
        }
    };
    struct Due {
        std::uint32_t waiter;
        std::uint64_t order;
    };

    std::uint32_t& headOf(Component& owner);
    void release(std::uint32_t index);
    void place(std::size_t pos, const HeapEntry& entry);
    void siftUp(std::size_t pos);
    void siftDown(std::size_t pos);
    void popTop();
    void removeFromHeap(std::uint32_t pos);

    std::vector<Waiter> waiters_;
    std::uint32_t freeHead_ = kNone;
    std::vector<HeapEntry> heap_;
    // No wait in the heap wakes later than this (it may have left since).
    double latestWake_ = -std::numeric_limits<double>::infinity();
    std::vector<Due> due_;
    std::size_t live_ = 0;
    std::uint64_t nextOrder_ = 1;
    // Owners keep the head of their list; it counts only when stamped with this scheduler's present
    // epoch, so dropping everything never has to visit the owners.
    std::uint64_t epoch_ = 1;
};

}  // namespace engine

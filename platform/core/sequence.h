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
#include <queue>
#include <type_traits>
#include <unordered_map>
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
// wait), so a frame with nothing due costs one look at the earliest.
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
    std::size_t waiting() const { return live_.size(); }
    // Entries the scheduler still holds, cancelled ones included.
    std::size_t held() const { return queue_.size(); }

  private:
    struct Entry {
        double wakeAt;
        std::uint64_t id;
        bool operator>(const Entry& o) const { return wakeAt != o.wakeAt ? wakeAt > o.wakeAt : id > o.id; }
    };
    struct Waiting {
        std::coroutine_handle<Sequence::promise_type> handle;
    };

    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
    std::unordered_map<std::uint64_t, Waiting> live_;
    std::unordered_map<const Component*, std::vector<std::uint64_t>> byOwner_;
    std::vector<Entry> due_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine

#pragma once

// Which collider pairs touch, step by step, and what began and ended since the last step. Colliders
// are named by the world's serial numbers; each pair is tracked on its own, so the several boxes of
// one truck enter and leave a zone one by one.
//
// A pair begins when the two really overlap (touching) and lasts while the physics still keeps
// contact points for it: that small margin keeps a pair that grazes an edge from flickering. A solid
// pair also lasts while the two stay close (the caller says which pairs do): a truck that rams a wall
// springs back a hand's width and leans on it again, which is one bump, not three.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::physics {

enum class PairKind : std::uint8_t { Trigger, Solid };

struct PairKey {
    std::uint32_t a = 0;  // the lower serial
    std::uint32_t b = 0;
    auto operator<=>(const PairKey&) const = default;
};

// One observation of a pair in the last step.
struct PairSeen {
    PairKey key;
    PairKind kind = PairKind::Solid;
    bool touching = false;  // overlapping now, not just within the contact margin
};

struct TrackedPair {
    PairKey key;
    PairKind kind = PairKind::Solid;
};

struct PairChanges {
    std::vector<TrackedPair> began;  // in pair order
    std::vector<TrackedPair> ended;
};

class ContactTracker {
  public:
    // Whether a solid pair without contact points is still close enough to count as touching.
    using StillClose = std::function<bool(const PairKey&)>;

    // The pairs seen in the step just taken (any order, duplicates allowed); returns what changed.
    PairChanges update(std::vector<PairSeen> seen, const StillClose& stillClose = {});
    // The same for every step of a running world: sorts `seen` in place, and what changed stays valid
    // until the next call. Allocates nothing once its lists have grown to the world's size.
    const PairChanges& track(std::vector<PairSeen>& seen, const StillClose& stillClose = {});
    // Forgets every pair of that collider (switched off, deactivated, destroyed): they end now.
    std::vector<TrackedPair> dropCollider(std::uint32_t serial);
    const std::vector<TrackedPair>& pairs() const { return current_; }

  private:
    std::vector<TrackedPair> current_;  // sorted by key
    // Reused from step to step.
    std::vector<PairSeen> merged_;
    std::vector<TrackedPair> next_;
    PairChanges changes_;
};

}  // namespace engine::physics

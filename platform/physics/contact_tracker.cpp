/*
 * Turns one step's raw pair observations into lists of begun and ended pairs by walking them
 * alongside the pairs held since the step before. Both sides are sorted by key, so a single pass
 * is enough. Pairs dropped with their collider go straight to the caller, so the next pass does
 * not report them as ended again.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace engine::physics {

PairChanges ContactTracker::update(std::vector<PairSeen> seen, const StillClose& stillClose) {
    return track(seen, stillClose);
}

const PairChanges& ContactTracker::track(std::vector<PairSeen>& seen, const StillClose& stillClose) {
    std::sort(seen.begin(), seen.end(), [](const PairSeen& x, const PairSeen& y) { return x.key < y.key; });
    // Merge the observations of one pair: several contact points, several manifolds.
    std::vector<PairSeen>& merged = merged_;
    merged.clear();
    for (const PairSeen& s : seen) {
        if (!merged.empty() && merged.back().key == s.key)
            merged.back().touching = merged.back().touching || s.touching;
        else
            merged.push_back(s);
    }

    PairChanges& changes = changes_;
    changes.began.clear();
    changes.ended.clear();
    std::vector<TrackedPair>& next = next_;
    next.clear();
    auto old = current_.begin();
    auto unseen = [&](const TrackedPair& pair) {
        if (pair.kind == PairKind::Solid && stillClose && stillClose(pair.key))
            next.push_back(pair);
        else
            changes.ended.push_back(pair);
    };
    // With 1-2 and 1-5 held, and 1-5 and a touching 2-3 seen, 1-2 goes to unseen, 1-5 stays and
    // 2-3 begins. Appending in key order leaves next sorted.
    for (const PairSeen& s : merged) {
        while (old != current_.end() && old->key < s.key) unseen(*old++);
        const bool known = old != current_.end() && old->key == s.key;
        if (known) {
            next.push_back(*old++);
        } else if (s.touching) {
            next.push_back({s.key, s.kind});
            changes.began.push_back(next.back());
        }
    }
    while (old != current_.end()) unseen(*old++);
    current_.swap(next);
    return changes;
}

std::vector<TrackedPair> ContactTracker::dropCollider(std::uint32_t serial) {
    std::vector<TrackedPair> dropped;
    auto keep = std::remove_if(current_.begin(), current_.end(), [&](const TrackedPair& p) {
        if (p.key.a != serial && p.key.b != serial) return false;
        dropped.push_back(p);
        return true;
    });
    // The survivors keep their order, so current_ is still sorted for the next walk.
    current_.erase(keep, current_.end());
    return dropped;
}

}  // namespace engine::physics

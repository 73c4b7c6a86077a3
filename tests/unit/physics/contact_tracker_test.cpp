// The pair bookkeeping behind contact events, step by step.

#include <gtest/gtest.h>

#include "platform/physics/contact_tracker.h"

namespace engine::physics {
namespace {

// Feeds a tracker hand-written lists of pairs, one update call per simulated step, and checks
// which pairs it reports as begun or ended. The tracker carries its pairs from call to call, so
// the order of updates within a test is the scenario itself. A pair missing from a list counts as
// unseen, while one listed with touching false is near but not overlapping.
PairSeen seen(std::uint32_t a, std::uint32_t b, PairKind kind, bool touching) {
    return {{a, b}, kind, touching};
}

// Packs each pair into one number, 100 * a + b, so (3, 7) reads 307; this is unambiguous only
// while b stays below 100. The input order is kept, so comparisons check order too.
std::vector<std::uint32_t> keys(const std::vector<TrackedPair>& pairs) {
    std::vector<std::uint32_t> out;
    for (auto& p : pairs) out.push_back(p.key.a * 100 + p.key.b);
    return out;
}

TEST(ContactTracker, APairBeginsOnlyWhenItReallyOverlaps) {
    ContactTracker tracker;
    EXPECT_TRUE(tracker.update({seen(1, 2, PairKind::Trigger, false)}).began.empty())
        << "within the contact margin is not yet inside";
    const auto changes = tracker.update({seen(1, 2, PairKind::Trigger, true)});
    EXPECT_EQ(keys(changes.began), std::vector<std::uint32_t>{102});
}

TEST(ContactTracker, APairLastsWhileContactPointsRemainAndEndsWhenTheyGo) {
    ContactTracker tracker;
    tracker.update({seen(1, 2, PairKind::Trigger, true)});
    // Near without overlap is enough to keep a pair that has begun, though not to begin one.
    const auto grazing = tracker.update({seen(1, 2, PairKind::Trigger, false)});
    EXPECT_TRUE(grazing.began.empty());
    EXPECT_TRUE(grazing.ended.empty()) << "points within the margin keep it";
    const auto gone = tracker.update({});
    EXPECT_EQ(keys(gone.ended), std::vector<std::uint32_t>{102});
    EXPECT_TRUE(tracker.pairs().empty());
}

TEST(ContactTracker, SeveralPointsOfOnePairAreOnePair) {
    ContactTracker tracker;
    // The first point does not touch and the later two do: one touching point begins the pair, and
    // the duplicates add nothing.
    const auto changes =
        tracker.update({seen(1, 2, PairKind::Solid, false), seen(1, 2, PairKind::Solid, true),
                        seen(1, 2, PairKind::Solid, true)});
    EXPECT_EQ(changes.began.size(), 1u);
}

TEST(ContactTracker, ASolidPairLastsWhileTheTwoStayCloseAndTriggersDoNot) {
    ContactTracker tracker;
    bool close = true;
    // Captures close by reference, so changing the variable later changes the answer. It ignores
    // the key and would say yes for the trigger pair as well, which must end regardless.
    const ContactTracker::StillClose stillClose = [&](const PairKey&) { return close; };
    tracker.update({seen(3, 7, PairKind::Solid, true), seen(4, 8, PairKind::Trigger, true)}, stillClose);

    const auto rebound = tracker.update({}, stillClose);
    EXPECT_EQ(keys(rebound.ended), std::vector<std::uint32_t>{408})
        << "a trigger ends as soon as it is unseen";
    EXPECT_TRUE(tracker.update({seen(3, 7, PairKind::Solid, true)}, stillClose).began.empty())
        << "the same bump";

    close = false;
    EXPECT_EQ(keys(tracker.update({}, stillClose).ended), std::vector<std::uint32_t>{307});
    EXPECT_EQ(tracker.update({seen(3, 7, PairKind::Solid, true)}, stillClose).began.size(), 1u)
        << "a new bump";
}

TEST(ContactTracker, PairsOfOneColliderAreTrackedApartAndInOrder) {
    ContactTracker tracker;
    // Given as 209 then 109, to show that results come out ordered by key.
    const auto first =
        tracker.update({seen(2, 9, PairKind::Trigger, true), seen(1, 9, PairKind::Trigger, true)});
    EXPECT_EQ(keys(first.began), (std::vector<std::uint32_t>{109, 209}));
    const auto second = tracker.update({seen(2, 9, PairKind::Trigger, true)});
    EXPECT_EQ(keys(second.ended), std::vector<std::uint32_t>{109});
    EXPECT_TRUE(second.began.empty());
}

TEST(ContactTracker, DroppingAColliderEndsAllItsPairsAtOnce) {
    ContactTracker tracker;
    tracker.update({seen(1, 5, PairKind::Trigger, true), seen(5, 8, PairKind::Solid, true),
                    seen(2, 3, PairKind::Trigger, true)});
    // Collider 5 is the second of one pair and the first of the other, so both sides must be
    // matched.
    EXPECT_EQ(keys(tracker.dropCollider(5)), (std::vector<std::uint32_t>{105, 508}));
    EXPECT_EQ(keys(tracker.pairs()), std::vector<std::uint32_t>{203});
    EXPECT_TRUE(tracker.update({seen(2, 3, PairKind::Trigger, true)}).ended.empty());
}

}  // namespace
}  // namespace engine::physics

// The order of deferred calls, timed sequences and every-frame steps when many of them meet: many calls
// falling due in one frame, waits cancelled among others, scripts disabled and enabled again between
// frames. The engine keeps these in heaps and lists with holes; these tests pin the order they must give.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/core/registry.h"
#include "platform/services/debug_log.h"
#include "probe.h"
#include "support/code_scene_library.h"

namespace core_test {
namespace {

using Lines = std::vector<std::string>;

// Deactivates another object from a step of its timed sequence.
class Deactivator : public engine::Component {
  public:
    engine::GameObject* victim = nullptr;
    engine::Sequence run() {
        co_await engine::WaitSeconds(0.5);
        victim->SetActive(false);
    }
};

class SchedulingOrder : public ::testing::Test {
  protected:
    // A scene of `count` probes on objects of their own, labelled p0, p1, ...
    void load(int count) {
        scenes.add("level", [this, count](engine::Scene& s) {
            for (int i = 0; i < count; ++i) {
                auto& o = s.createRoot("O" + std::to_string(i));
                auto& p = o.addComponent<Probe>();
                p.label = "p" + std::to_string(i);
                probes.push_back(&p);
            }
        });
        ASSERT_FALSE(engine.loadSceneNow(0));
        engine.runFrame();
        journal().clear();
    }
    Lines take() {
        Lines lines;
        lines.swap(journal());
        return lines;
    }
    static Lines only(const Lines& lines, const std::string& suffix) {
        Lines out;
        for (const auto& l : lines)
            if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(l);
        return out;
    }

    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    engine::Engine engine{store, scenes};
    std::vector<Probe*> probes;
};

TEST_F(SchedulingOrder, DeferredCallsDueInOneFrameRunByDueTimeThenByTheOrderTheyWereMade) {
    load(40);
    // 400 calls, due at one of five times within the next second, asked for in a scrambled order.
    std::mt19937 random(13);
    struct Asked {
        double due;
        int order;
        int probe;
    };
    std::vector<Asked> asked;
    for (int i = 0; i < 400; ++i) {
        const int probe = static_cast<int>(random() % probes.size());
        const double due = 0.1 + 0.2 * static_cast<double>(random() % 5);
        asked.push_back({due, i, probe});
        engine.Invoke(*probes[static_cast<std::size_t>(probe)], "Ping", due);
    }
    engine.runFrame(1.0);  // every one of them falls due in this frame
    std::stable_sort(asked.begin(), asked.end(),
                     [](const Asked& a, const Asked& b) { return a.due < b.due; });
    Lines expected;
    for (const auto& a : asked) expected.push_back("p" + std::to_string(a.probe) + ".Ping");
    EXPECT_EQ(only(take(), ".Ping"), expected);
    engine.runFrame(1.0);
    EXPECT_EQ(only(take(), ".Ping"), Lines{});  // each ran once
}

TEST_F(SchedulingOrder, DeferredCallsOfADestroyedScriptAreDroppedAndTheOthersKeepTheirOrder) {
    load(3);
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 3; ++i) engine.Invoke(*probes[static_cast<std::size_t>(i)], "Ping", 0.5);
    engine.Destroy(probes[1]->gameObject());
    take();
    for (int i = 0; i < 40; ++i) engine.runFrame();
    EXPECT_EQ(only(take(), ".Ping"),
              (Lines{"p0.Ping", "p2.Ping", "p0.Ping", "p2.Ping", "p0.Ping", "p2.Ping"}));
    EXPECT_TRUE(engine.log().lines().empty());
}

// Two scripts of one class on one object: a deferred call is one of a script's own operations, so each
// call reaches the script that asked for it.
TEST_F(SchedulingOrder, ADeferredCallReachesTheVeryScriptThatMadeIt) {
    Probe* first = nullptr;
    Probe* second = nullptr;
    scenes.add("level", [&](engine::Scene& s) {
        auto& o = s.createRoot("Twin");
        first = &o.addComponent<Probe>();
        first->label = "first";
        second = &o.addComponent<Probe>();
        second->label = "second";
    });
    ASSERT_FALSE(engine.loadSceneNow(0));
    engine.runFrame();
    take();
    engine.Invoke(*second, "Ping", 0.1);
    engine.Invoke(*first, "Ping", 0.2);
    for (int i = 0; i < 20; ++i) engine.runFrame();
    EXPECT_EQ(only(take(), ".Ping"), (Lines{"second.Ping", "first.Ping"}));
}

TEST_F(SchedulingOrder, CancelledWaitsAreDroppedAndTheOtherOwnersKeepTheirOrder) {
    load(4);
    // Interleaved: p0, p1, p2, p3, p0, ... all waking in the same frame; p1's are long waits.
    for (int round = 0; round < 200; ++round)
        for (auto* p : probes) p->ticker(p == probes[1] ? 5.0 : 0.5, 1);
    EXPECT_EQ(engine.sequences().waiting(), 800u);
    take();
    probes[1]->gameObject().SetActive(false);
    probes[3]->gameObject().SetActive(false);
    EXPECT_EQ(engine.sequences().waiting(), 400u);
    // Cancelled waits are not kept: what the scheduler holds never grows past twice what waits.
    EXPECT_LE(engine.sequences().held(), 2 * engine.sequences().waiting());
    for (int again = 0; again < 50; ++again) {
        probes[3]->gameObject().SetActive(true);
        for (int i = 0; i < 100; ++i) probes[3]->ticker(0.5, 1);
        EXPECT_EQ(engine.sequences().waiting(), 500u);
        probes[3]->gameObject().SetActive(false);
    }
    EXPECT_EQ(engine.sequences().waiting(), 400u);
    EXPECT_LE(engine.sequences().held(), 2 * engine.sequences().waiting());

    probes[3]->gameObject().SetActive(true);
    probes[3]->ticker(0.5, 1);  // a new wait of an owner whose waits were cancelled
    take();
    for (int i = 0; i < 400; ++i) engine.runFrame();
    Lines expected;
    for (int round = 0; round < 200; ++round) {
        expected.push_back("p0.done");
        expected.push_back("p2.done");
    }
    expected.push_back("p3.done");
    EXPECT_EQ(only(take(), ".done"), expected);
    EXPECT_EQ(engine.sequences().waiting(), 0u);
    EXPECT_EQ(engine.sequences().held(), 0u);
}

TEST_F(SchedulingOrder, AWaitCancelledByAStepDueInTheSameFrameDoesNotRun) {
    load(2);
    auto& killer = probes[0]->gameObject().addComponent<Deactivator>();
    killer.victim = &probes[1]->gameObject();
    killer.run();               // waits first, so it wakes first in the frame both fall due
    probes[1]->ticker(0.5, 1);  // already taken out as due when the killer's step ends it
    take();
    for (int i = 0; i < 60; ++i) engine.runFrame();
    const Lines steps = take();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "p1.OnDisable"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "p1.done"), 0);
    EXPECT_EQ(engine.sequences().waiting(), 0u);
    EXPECT_EQ(engine.sequences().held(), 0u);
}

TEST_F(SchedulingOrder, SequencesWakingEveryFrameKeepTheirOrderFrameAfterFrame) {
    load(5);
    for (int copy = 0; copy < 3; ++copy)
        for (auto* p : probes) p->ticker(0, 4);
    take();
    engine.runFrame();
    Lines expected;
    for (int copy = 0; copy < 3; ++copy)
        for (int i = 0; i < 5; ++i) expected.push_back("p" + std::to_string(i) + ".tick2");
    EXPECT_EQ(only(take(), ".tick2"), expected);
    engine.runFrame();
    engine.runFrame();
    engine.runFrame();
    EXPECT_EQ(only(take(), ".done").size(), 15u);
    EXPECT_EQ(engine.sequences().waiting(), 0u);
}

TEST_F(SchedulingOrder, ScriptsDisabledBetweenFramesComeBackAtTheEndOfTheUpdateOrder) {
    load(6);
    auto updates = [&] {
        take();
        engine.runFrame();
        return only(take(), ".Update");
    };
    // p1 and p3 leave and come back in the order p3, p1: they update last, in that order.
    probes[1]->gameObject().SetActive(false);
    probes[3]->gameObject().SetActive(false);
    probes[3]->gameObject().SetActive(true);
    probes[1]->gameObject().SetActive(true);
    EXPECT_EQ(updates(),
              (Lines{"p0.Update", "p2.Update", "p4.Update", "p5.Update", "p3.Update", "p1.Update"}));

    // Most of them leave (the lists sweep their holes between frames) and some come back.
    for (int i : {0, 2, 4, 5, 3}) probes[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    EXPECT_EQ(updates(), (Lines{"p1.Update"}));
    for (int i : {5, 0}) probes[static_cast<std::size_t>(i)]->gameObject().SetActive(true);
    EXPECT_EQ(updates(), (Lines{"p1.Update", "p5.Update", "p0.Update"}));

    // Toggled many times over without a frame: each updates once per frame, in its last order.
    for (int round = 0; round < 50; ++round)
        for (int i : {2, 4, 1}) {
            probes[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
            probes[static_cast<std::size_t>(i)]->gameObject().SetActive(true);
        }
    EXPECT_EQ(updates(), (Lines{"p5.Update", "p0.Update", "p2.Update", "p4.Update", "p1.Update"}));
}

TEST_F(SchedulingOrder, AScriptDestroyedBeforeItsFirstFrameNeverStartsAndTheOthersStartInOrder) {
    load(1);
    auto& scene = *engine.activeScene();
    std::vector<Probe*> made;
    for (int i = 0; i < 5; ++i) {
        auto& p = scene.createRoot("N" + std::to_string(i)).addComponent<Probe>();
        p.label = "n" + std::to_string(i);
        made.push_back(&p);
    }
    // createRoot on a live scene enables at once; the new probes wait for their first frame.
    for (auto* p : made) {
        p->gameObject().SetActive(false);
        p->gameObject().SetActive(true);
    }
    engine.Destroy(made[1]->gameObject());
    engine.Destroy(made[3]->gameObject());
    take();
    engine.runFrame();
    EXPECT_EQ(only(take(), ".Start"), (Lines{"n0.Start", "n2.Start", "n4.Start"}));
}

}  // namespace
}  // namespace core_test

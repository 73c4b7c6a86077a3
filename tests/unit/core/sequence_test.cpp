/*
 * Checks that timed sequences and deferred calls run on scaled game time and end with the object
 * that owns them. The tests step an engine by hand through runFrame, where a plain call stands for
 * 1/60 s of real time. They judge the result from the lines a Probe leaves in the shared journal
 * and from the number of waits the scheduler still counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/services/debug_log.h"
#include "probe.h"
#include "support/code_scene_library.h"

namespace core_test {
namespace {

using Lines = std::vector<std::string>;

class Sequences : public ::testing::Test {
  protected:
    void SetUp() override {
        journal().clear();
        scenes.add("level", [this](engine::Scene& s) {
            holder = &s.createRoot("Holder");
            probe = &holder->addComponent<Probe>();
            probe->label = "p";
        });
        scenes.add("other", [](engine::Scene& s) { s.createRoot("Other"); });
        ASSERT_FALSE(engine.loadSceneNow(0));
        engine.runFrame();
        // Drops the lines that loading and the first frame wrote, such as p.Awake and p.Start,
        // because some tests compare the whole journal.
        journal().clear();
    }
    // Returns the number of frames run, counted from 1, until the line is in the journal, or -1
    // after limit frames without it. The scan covers the whole journal, so a line left from
    // earlier gives 1; clear the journal first when the line may already be there.
    int framesUntil(const std::string& line, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.runFrame();
            for (auto& l : journal())
                if (l == line) return frame;
        }
        return -1;
    }

    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    // Declared after store and scenes because members are built in order of declaration and the
    // engine is constructed from both.
    engine::Engine engine{store, scenes};
    engine::GameObject* holder = nullptr;
    Probe* probe = nullptr;
};

TEST_F(Sequences, StartingRunsUpToTheFirstWaitInsideTheCall) {
    probe->ticker(0.5, 2);
    EXPECT_EQ(journal(), Lines{"p.tick1"});
    EXPECT_EQ(engine.sequences().waiting(), 1u);
}

TEST_F(Sequences, WaitsCountScaledGameTime) {
    struct Case {
        double scale;
        double wait;
        int frames;  // frames of 1/60 s real time until the wait is over
    };
    // Each frame adds scale/60 game seconds, so a wait takes wait * 60 / scale frames: 1.0 * 60 /
    // 2.0 = 30 in the third case. The match is exact, so waking one frame early or late fails.
    for (const Case c : {Case{1.0, 0.5, 30}, Case{1.0, 0.2, 12}, Case{2.0, 1.0, 30}, Case{0.5, 0.5, 60}}) {
        journal().clear();
        engine.setTimeScale(c.scale);
        probe->ticker(c.wait, 1);
        EXPECT_EQ(framesUntil("p.done", 1000), c.frames) << "scale " << c.scale << " wait " << c.wait;
    }
}

TEST_F(Sequences, PauseStretchesWaitsFiveHundredFold) {
    engine.setTimeScale(0.002);
    probe->ticker(0.01, 1);  // 0.01 game seconds = 5 real seconds = 300 frames at 0.002
    EXPECT_EQ(framesUntil("p.done", 1000), 300);
}

TEST_F(Sequences, ScaleZeroStandsStillAndResumesWhenTimeRunsAgain) {
    probe->ticker(0.1, 1);
    engine.setTimeScale(0);
    EXPECT_EQ(framesUntil("p.done", 600), -1);
    EXPECT_EQ(engine.time().deltaTime, 0);
    engine.setTimeScale(1);
    EXPECT_EQ(framesUntil("p.done", 60), 6);
}

TEST_F(Sequences, DeactivationEndsTheSequenceWithoutItsRemainingSteps) {
    probe->ticker(0.1, 3);
    engine.runFrame();
    holder->SetActive(false);
    EXPECT_EQ(engine.sequences().waiting(), 0u);
    holder->SetActive(true);
    // Enabling the object again must not revive the sequence. Uncancelled, tick2 would come about
    // 6 frames after the start, far inside the 120 allowed.
    EXPECT_EQ(framesUntil("p.tick2", 120), -1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p.done"), 0);
}

TEST_F(Sequences, DestructionAndSceneLoadEndSequences) {
    probe->ticker(0.1, 3);
    engine.Destroy(*holder);  // between frames: removed at once
    EXPECT_EQ(engine.sequences().waiting(), 0u);

    ASSERT_FALSE(engine.loadSceneNow(0));
    auto* fresh = engine.activeScene()->findPath("/Holder")->getComponent<Probe>();
    fresh->ticker(0.1, 3);
    ASSERT_FALSE(engine.loadSceneNow(1));
    EXPECT_EQ(engine.sequences().waiting(), 0u);
}

TEST_F(Sequences, SeveralCopiesRunAtOnce) {
    probe->ticker(0.5, 1);
    engine.runFrame();
    probe->ticker(0.5, 1);
    EXPECT_EQ(engine.sequences().waiting(), 2u);
    journal().clear();
    EXPECT_EQ(framesUntil("p.done", 100), 29);  // the first copy, one frame ahead
    // Without this clear, the first copy's p.done would still be found and the next check would
    // pass even if the second copy never finished.
    journal().clear();
    EXPECT_EQ(framesUntil("p.done", 100), 1);  // then the second
    EXPECT_EQ(engine.sequences().waiting(), 0u);
}

TEST_F(Sequences, DeferredCallRunsTheNamedOperationOnceAfterGameTime) {
    engine.Invoke(*probe, "Ping", 1.0);
    EXPECT_EQ(framesUntil("p.Ping", 200), 60);
    journal().clear();
    for (int i = 0; i < 120; ++i) engine.runFrame();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p.Ping"), 0);
}

TEST_F(Sequences, DeferredCallToADestroyedScriptIsDropped) {
    engine.Invoke(*probe, "Ping", 0.5);
    engine.Destroy(*holder);
    // 60 frames run well past the due time of 0.5 s, which is frame 30, and the empty log shows
    // that the call is dropped without a message.
    for (int i = 0; i < 60; ++i) engine.runFrame();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "p.Ping"), 0);
    EXPECT_TRUE(engine.log().lines().empty());
}

}  // namespace
}  // namespace core_test

/*
 * Pins down the order in which the engine runs component callbacks: on loading a scene, within a
 * frame, on activation and deactivation, on destruction and on a change of scene. A test registers
 * scenes as building functions, loads the first by its index 0 and advances with runFrame().
 * Probes write "label.Callback" lines to a journal, and take() hands over what was added since the
 * last call, so whole sequences are compared at once. The journal outlives each test, so SetUp has
 * to empty it. The last two tests look at the log and at tag search instead.
 */
#include <gtest/gtest.h>

#include "platform/services/debug_log.h"
#include "probe.h"
#include "support/code_scene_library.h"

namespace core_test {
namespace {

using engine::GameObject;
using engine::Scene;

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { journal().clear(); }

    // The label is set after the component is added, which is in time because the tests do this
    // while building a scene, before Awake writes its first line.
    Probe& probe(GameObject& o, const std::string& label) {
        auto& p = o.addComponent<Probe>();
        p.label = label;
        return p;
    }
    // Copies the lines before clearing, since the journal is one shared list. Calling it and
    // ignoring the result discards the lines of the setup steps.
    std::vector<std::string> take() {
        auto lines = journal();
        journal().clear();
        return lines;
    }

    // The engine is built from store and scenes, so they are declared before it: members are
    // constructed in this order and destroyed in reverse, which lets the engine go first.
    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    engine::Engine engine{store, scenes};
};

using Lines = std::vector<std::string>;

// An object gets Awake and OnEnable together before the next object's turn, parent before child,
// while the inactive root gets neither. In the first frame all Starts come before any Update.
TEST_F(Lifecycle, LoadedSceneRunsEveryCreationStepBeforeAnyFirstFrame) {
    scenes.add("level", [this](Scene& s) {
        auto& a = s.createRoot("A");
        probe(a, "a");
        auto& b = a.createChild("B");
        probe(b, "b");
        auto& hidden = s.createRoot("Hidden", false);
        probe(hidden, "hidden");
    });
    // loadSceneNow gives a value that tests true on failure, hence ASSERT_FALSE for a load that
    // worked.
    ASSERT_FALSE(engine.loadSceneNow(0));
    EXPECT_EQ(take(), (Lines{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    engine.runFrame();
    EXPECT_EQ(take(), (Lines{"a.Start", "b.Start", "a.Update", "b.Update"}));
    engine.runFrame();
    EXPECT_EQ(take(), (Lines{"a.Update", "b.Update"}));
}

TEST_F(Lifecycle, ObjectActivatedLaterStartsOnTheNextFrame) {
    GameObject* late = nullptr;
    scenes.add("level", [&](Scene& s) {
        auto& a = s.createRoot("A");
        late = &s.createRoot("Late", false);
        probe(*late, "late");
        // Runs in every frame, so the check on activeSelf() limits the activation to the first.
        probe(a, "a").onUpdate = [&](Probe&) {
            if (!late->activeSelf()) late->SetActive(true);
        };
    });
    ASSERT_FALSE(engine.loadSceneNow(0));
    take();
    engine.runFrame();
    // Creation and enable run inside SetActive; its first frame is the next one.
    EXPECT_EQ(take(), (Lines{"a.Start", "a.Update", "late.Awake", "late.OnEnable"}));
    engine.runFrame();
    // late starts before a updates, although a comes first in the scene: the Starts that are due
    // run ahead of the frame's Updates.
    EXPECT_EQ(take(), (Lines{"late.Start", "a.Update", "late.Update"}));
}

// "Off" is inactive by its own flag, so switching its parent off and on again brings no callback
// for it. "Child" keeps its own flag set and loses only its active state in the hierarchy, which
// is why it comes back with the root.
TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndReactivationEnablesWithoutCreation) {
    GameObject* root = nullptr;
    scenes.add("level", [&](Scene& s) {
        root = &s.createRoot("Root");
        probe(*root, "root");
        auto& child = root->createChild("Child");
        probe(child, "child");
        auto& off = root->createChild("Off", false);
        probe(off, "off");
    });
    ASSERT_FALSE(engine.loadSceneNow(0));
    engine.runFrame();
    take();

    root->SetActive(false);
    EXPECT_FALSE(root->findChild("Child")->activeInHierarchy());
    EXPECT_TRUE(root->findChild("Child")->activeSelf());
    EXPECT_EQ(take(), (Lines{"root.OnDisable", "child.OnDisable"}));

    engine.runFrame();
    EXPECT_EQ(take(), Lines{});  // no updates while inactive

    root->SetActive(true);
    EXPECT_EQ(take(), (Lines{"root.OnEnable", "child.OnEnable"}));
    engine.runFrame();
    EXPECT_EQ(take(), (Lines{"root.Update", "child.Update"}));  // Start ran once, long ago
}

TEST_F(Lifecycle, DestroyHappensAtTheEndOfTheFrame) {
    GameObject* doomed = nullptr;
    scenes.add("level", [&](Scene& s) {
        doomed = &s.createRoot("Doomed");
        probe(*doomed, "doomed").onUpdate = [](Probe& p) { p.engine().Destroy(p.gameObject()); };
        probe(s.createRoot("After"), "after");
    });
    ASSERT_FALSE(engine.loadSceneNow(0));
    // The Ref turns empty once its object is destroyed, so it can be tested after the frame; the
    // raw pointer doomed must not be used by then.
    engine::Ref<GameObject> ref(doomed);
    take();
    engine.runFrame();
    // The object marked in its Update still sees the rest of the frame; removal comes last.
    EXPECT_EQ(take(), (Lines{"doomed.Start", "after.Start", "doomed.Update", "after.Update",
                             "doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.activeScene()->findPath("/Doomed"), nullptr);
}

// The old scene is fully disabled and destroyed before anything in the new one wakes. The new
// scene's Start waits for the following frame, as after a direct load.
TEST_F(Lifecycle, LeavingASceneDisablesThenDestroysEverythingAndTheNewSceneStartsFresh) {
    scenes.add("first", [&](Scene& s) { probe(s.createRoot("A"), "a"); });
    scenes.add("second", [&](Scene& s) { probe(s.createRoot("B"), "b"); });
    ASSERT_FALSE(engine.loadSceneNow(0));
    engine.runFrame();
    take();

    engine.LoadScene("second");
    EXPECT_EQ(engine.activeSceneIndex(), 0);  // asked between frames: happens at the end of the next
    engine.runFrame();
    EXPECT_EQ(take(), (Lines{"a.Update", "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
    EXPECT_EQ(engine.activeSceneName(), "second");
    engine.runFrame();
    EXPECT_EQ(take(), (Lines{"b.Start", "b.Update"}));
}

// One scene is registered, so index 7 is as unknown as the name. Each request leaves its own log
// line, and the frame after them runs no scene change.
TEST_F(Lifecycle, UnknownSceneIsReportedAndTheCurrentOneStays) {
    scenes.add("only", [&](Scene& s) { s.createRoot("A"); });
    ASSERT_FALSE(engine.loadSceneNow(0));
    engine.LoadScene("nowhere");
    engine.LoadScene(7);
    engine.runFrame();
    EXPECT_EQ(engine.activeSceneName(), "only");
    EXPECT_EQ(engine.log().count("data fault in LoadScene: there is no scene named \"nowhere\""), 1);
    EXPECT_EQ(engine.log().count("data fault in LoadScene: there is no scene with build index 7"), 1);
}

// Start0 comes first in the hierarchy but its parent L0 is inactive, so the search passes over it
// and returns Start1, which stands before Start1b. Once L1 is switched off and L0 on, Start0 is
// the one found.
TEST_F(Lifecycle, TagSearchFindsOnlyActiveObjectsInHierarchyOrder) {
    scenes.add("level", [&](Scene& s) {
        auto& levels = s.createRoot("Levels");
        auto& l0 = levels.createChild("L0", false);
        l0.createChild("Start0").setTag("StartingPoint");
        auto& l1 = levels.createChild("L1");
        l1.createChild("Start1").setTag("StartingPoint");
        l1.createChild("Start1b").setTag("StartingPoint");
    });
    ASSERT_FALSE(engine.loadSceneNow(0));
    Scene& s = *engine.activeScene();
    // Stops the test here if nothing is found, as the next line uses the result without a check.
    ASSERT_NE(s.findWithTag("StartingPoint"), nullptr);
    EXPECT_EQ(s.findWithTag("StartingPoint")->name(), "Start1");
    s.findPath("/Levels/L1")->SetActive(false);
    s.findPath("/Levels/L0")->SetActive(true);
    EXPECT_EQ(s.findWithTag("StartingPoint")->name(), "Start0");
    EXPECT_EQ(s.findWithTag("startingpoint"), nullptr);  // tags compare exactly
}

}  // namespace
}  // namespace core_test

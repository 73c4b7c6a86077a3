/*
 * Checks how static slots follow the life of the scene that filled them, and how faults in scene
 * data are reported while the game keeps running. A small component claims a slot in Awake and
 * then reads scene data that was never filled in, once per frame in Update and on request through
 * an operation. The tests compare the exact text of the log or of the returned error, so a change
 * of wording in the engine shows up here. SetUp only describes the scenes; each test loads the one
 * it needs by its index, in the order they were added.
 */
#include <gtest/gtest.h>

#include "frontend/MenuManager.h"
#include "platform/core/static_slot.h"
#include "platform/services/debug_log.h"
#include "probe.h"
#include "support/code_scene_library.h"

namespace core_test {
namespace {

// A manager that registers itself like the level managers do.
class SlotHolder : public engine::Component {
  public:
    static inline engine::StaticSlot<SlotHolder> Inst{"SlotHolder.Inst"};
    engine::Array<engine::Ref<engine::GameObject>> Levels;
    engine::Ref<engine::GameObject> Env;
    int reads = 0;

    void Awake() override { Inst.claim(this); }
    // The counter goes up before the faulty access, so it shows that the step was entered even
    // though it never gets past the next line.
    void Update() override {
        ++reads;
        Levels[5]->SetActive(true);  // scene data gives fewer levels: a data fault, every frame
    }
    void Boom() { Env->SetActive(true); }
};

// Binds the names to the members. Operations are called by these strings, and the expected fault
// lines name the fields the same way.
REGISTER_CLASS(SlotHolder) {
    c.field("Levels", &SlotHolder::Levels)
        .field("Env", &SlotHolder::Env)
        .op("Boom", &SlotHolder::Boom)
        .slot(&SlotHolder::Inst, "Inst");
}

class SlotsAndFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        // First is created before Second and is the one expected to win the slot. Neither gets any
        // Levels or Env, which is what makes Update and Boom fault.
        scenes.add("level", [](engine::Scene& s) {
            s.createRoot("First").addComponent<SlotHolder>();
            s.createRoot("Second").addComponent<SlotHolder>();
        });
        scenes.add("menu", [](engine::Scene& s) { s.createRoot("Menu"); });
    }
    SlotHolder* holderOn(const std::string& path) {
        return engine.activeScene()->findPath(path)->getComponent<SlotHolder>();
    }

    engine::MemoryStore store;
    testing_support::CodeSceneLibrary scenes;
    engine::Engine engine{store, scenes};
};

TEST_F(SlotsAndFaults, FirstInstanceClaimsTheSlotAndASecondLiveOneLeavesIt) {
    ASSERT_FALSE(engine.loadSceneNow(0));
    EXPECT_EQ(SlotHolder::Inst.get(), holderOn("/First"));
}

TEST_F(SlotsAndFaults, SlotCountsAsEmptyAfterItsSceneIsLeftAndTheNextSceneTakesItOver) {
    ASSERT_FALSE(engine.loadSceneNow(0));
    SlotHolder* old = SlotHolder::Inst.get();
    ASSERT_FALSE(engine.loadSceneNow(1));
    EXPECT_TRUE(SlotHolder::Inst.empty());
    // An empty slot can be asked about through empty(), but require() turns the absence into a
    // DataFault.
    EXPECT_THROW(SlotHolder::Inst.require(), engine::DataFault);

    ASSERT_FALSE(engine.loadSceneNow(0));
    SlotHolder* fresh = SlotHolder::Inst.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh, holderOn("/First"));
    (void)old;  // the old instance is gone; only its address may be reused, never its contents
}

TEST_F(SlotsAndFaults, RegistryResetEmptiesSlotsAndRestoresStatics) {
    ASSERT_FALSE(engine.loadSceneNow(0));
    game::MenuManager::LevelSelectionNo = 4;
    // The level is still loaded at this point, so the slot is emptied by the reset itself and not
    // by leaving the scene.
    engine::Registry::instance().resetStatics();
    EXPECT_TRUE(SlotHolder::Inst.empty());
    EXPECT_EQ(game::MenuManager::LevelSelectionNo, 0);
}

// Five frames raise the same fault five times in each holder. Both counters reach 5, so a faulting
// Update is neither switched off nor allowed to stop the other script, while the line for /First
// is counted only once.
TEST_F(SlotsAndFaults, DataFaultInAStepIsLoggedOnceNamingScriptAndFieldAndTheGameGoesOn) {
    ASSERT_FALSE(engine.loadSceneNow(0));
    for (int i = 0; i < 5; ++i) engine.runFrame();
    EXPECT_EQ(holderOn("/First")->reads, 5);
    EXPECT_EQ(holderOn("/Second")->reads, 5);  // the fault in the first did not stop the others
    const std::string line =
        "data fault in SlotHolder.Update on /First: SlotHolder.Levels has no entry 5 (it has 0)";
    EXPECT_EQ(engine.log().count(line), 1);
}

// An object's name comes from the scene file and may hold any byte: the fault line shows it escaped.
TEST_F(SlotsAndFaults, ControlCharactersInAFaultLineAreEscaped) {
    scenes.add("odd names", [](engine::Scene& s) {
        // The length is given because the name contains a zero byte, at which a plain C string
        // would end: 3 + 1 + 3 + 1 + 3 = 11 characters.
        s.createRoot(std::string("Esc\x1b[2J\0Cut", 11)).addComponent<SlotHolder>();
    });
    ASSERT_FALSE(engine.loadSceneNow(2));
    engine.runFrame();
    // One holder and one frame give exactly one line, so the whole text can be compared.
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_EQ(
        engine.log().lines()[0],
        "data fault in SlotHolder.Update on /Esc\\x1b[2J\\0Cut: SlotHolder.Levels has no entry 5 (it has 0)");
}

// A fault inside the operation goes to the log, not into the returned error, which is kept for
// calls that could not be made at all.
TEST_F(SlotsAndFaults, FaultThroughAnOperationCallNamesTheField) {
    ASSERT_FALSE(engine.loadSceneNow(0));
    auto error =
        engine.invokeOperation(engine.activeScene()->findPath("/First"), "SlotHolder", "Boom", {}, "test");
    EXPECT_FALSE(error);  // the call itself was valid
    EXPECT_EQ(engine.log().count("data fault in SlotHolder.Boom on /First: SlotHolder.Env refers to nothing"),
              1);
}

TEST_F(SlotsAndFaults, BadOperationCallsAreRefusedWithAReason) {
    ASSERT_FALSE(engine.loadSceneNow(0));
    auto* first = engine.activeScene()->findPath("/First");
    struct Case {
        engine::GameObject* target;
        std::string cls, op;
        engine::ArgKind arg;
        std::string expected;
    };
    // Each row spoils one part of a call: class, component on the target, operation, argument
    // kind, target. Nope is reported as an unknown class and not as missing from /First, so the
    // class name is checked before the object is searched.
    const std::vector<Case> cases = {
        {first, "Nope", "Boom", engine::ArgKind::None, "there is no script class Nope"},
        {first, "Probe", "Ping", engine::ArgKind::None, "/First carries no Probe"},
        {first, "SlotHolder", "Bang", engine::ArgKind::None, "SlotHolder has no operation Bang"},
        {first, "SlotHolder", "Boom", engine::ArgKind::Int,
         "SlotHolder.Boom takes no argument, given an integer"},
        {nullptr, "SlotHolder", "Boom", engine::ArgKind::None, "it is bound to no object"},
    };
    for (auto& c : cases) {
        engine::OpArg arg;
        arg.kind = c.arg;
        auto error = engine.invokeOperation(c.target, c.cls, c.op, arg, "test");
        ASSERT_TRUE(error) << c.expected;
        EXPECT_EQ(*error, c.expected);
    }
}

// First has no children, so even index 0 is out of range. Called directly from the test, the fault
// reaches the caller as an exception instead of a log line.
TEST_F(SlotsAndFaults, ChildIndexOutsideTheChildrenIsADataFault) {
    ASSERT_FALSE(engine.loadSceneNow(0));
    auto* first = engine.activeScene()->findPath("/First");
    EXPECT_THROW(first->child(0), engine::DataFault);
    EXPECT_THROW(first->child(-1), engine::DataFault);
}

}  // namespace
}  // namespace core_test

// Finding what scenario words name in a running game: objects by path, name, tag, script and field,
// the class rule that picks a script, and the causes given when nothing (or too much) matches.

#include "platform/scenario/ref_resolver.h"

#include <gtest/gtest.h>

#include "platform/scenario/testing/runner_probe.h"
#include "unit/scenario/lab_scenes.h"

namespace {

using namespace engine::scenario;
using engine::testing::RunnerMark;
using engine::testing::RunnerProbe;

class RefResolverTest : public ::testing::Test {
  protected:
    RefResolverTest() : library_(scenario_test::labLibrary()) {
        engine::Registry::instance().resetStatics();
        library_.add("Rule", [](engine::Scene& s) {
            s.createRoot("A", false).addComponent<RunnerProbe>().label = "A";
            s.createRoot("B").addComponent<RunnerProbe>().label = "B";
            s.createRoot("C").addComponent<RunnerProbe>().label = "C";
            s.createRoot("M1", false).addComponent<RunnerMark>().value = 1;
            s.createRoot("M2", false).addComponent<RunnerMark>().value = 2;
        });
        engine_ = std::make_unique<engine::Engine>(store_, library_);
    }
    ~RefResolverTest() override {
        engine_.reset();
        engine::Registry::instance().resetStatics();
    }

    void load(int index) { ASSERT_EQ(engine_->loadSceneNow(index), std::nullopt); }
    std::string pathOf(const std::string& word, bool quoted = false) {
        return resolver().object(parseObjectRef(Token{word, quoted})).path();
    }
    std::string failureOf(const std::string& word) {
        try {
            pathOf(word);
        } catch (const ScenarioError& e) {
            return e.what();
        }
        return "<found>";
    }
    RefResolver resolver() { return RefResolver(*engine_); }
    std::string labelOfScript() {
        return static_cast<RunnerProbe&>(
                   resolver().script(*engine::Registry::instance().find("RunnerProbe"), nullptr))
            .label;
    }

    scenario_test::CodeSceneLibrary library_;
    engine::MemoryStore store_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(RefResolverTest, EveryRefFormFindsItsObject) {
    load(0);
    struct Case {
        const char* word;
        const char* path;
    };
    const Case cases[] = {
        {"/Canvas/Play", "/Canvas/Play"},
        {"Play", "/Canvas/Play"},
        {"Odd.Name", "/Odd.Name"},
        {"tag:Player", "/Truck"},
        {"script:RunnerMark", "/Marks/B"},  // A is inactive, never created: B is the first live one
        {"script:RunnerProbe", "/Lab"},
        {"RunnerProbe.target", "/Truck"},
        {"RunnerProbe.caption", "/Canvas/Label"},  // a Text reference: the object that carries it
        {"RunnerProbe.targets[1]", "/Camera"},
        {"RunnerMark.next", "/Truck"},
        {"/Marks/B#RunnerMark.next", "/Truck"},
        {"script:RunnerMark#RunnerMark.next", "/Truck"},
    };
    for (const Case& c : cases) {
        try {
            EXPECT_EQ(pathOf(c.word), c.path) << c.word;
        } catch (const ScenarioError& e) {
            ADD_FAILURE() << c.word << ": " << e.what();
        }
    }
    EXPECT_EQ(pathOf("/Other/Twin", true), "/Other/Twin");
}

TEST_F(RefResolverTest, MissesSayWhatWasLookedFor) {
    load(0);
    struct Case {
        const char* word;
        const char* cause;
    };
    const Case cases[] = {
        {"/Canvas/Nope", "no object at /Canvas/Nope"},
        {"Nope", "no object is named \"Nope\""},
        {"Nobody.target", "no object is named \"Nobody.target\" (and there is no script class Nobody)"},
        {"Twin", "2 objects are named \"Twin\" (/Twin, /Other/Twin): name one by its /path"},
        {"tag:Ghost", "no active object is tagged Ghost"},
        {"RunnerProbe.targets[2]", "RunnerProbe.targets[2] on /Lab refers to nothing"},
        {"RunnerProbe.targets[7]", "RunnerProbe.targets on /Lab has no entry 7 (it has 3)"},
        {"/Truck#RunnerMark.next", "/Truck carries no RunnerMark"},
        {"/Nope#RunnerMark.next", "no object at /Nope"},
    };
    for (const Case& c : cases) EXPECT_EQ(failureOf(c.word), c.cause) << c.word;
}

TEST_F(RefResolverTest, NothingIsFoundBeforeASceneIsLoaded) {
    EXPECT_EQ(failureOf("Truck"), "no scene is loaded");
    EXPECT_EQ(failureOf("script:RunnerProbe"), "no scene is loaded");
}

TEST_F(RefResolverTest, TagMakesAStandInOnlyWhenAsked) {
    load(0);
    auto ghost = parseObjectRef(Token{"tag:Ghost", false});
    EXPECT_THROW(resolver().object(ghost), ScenarioError);
    engine::GameObject& made = resolver().object(ghost, true);
    EXPECT_EQ(made.tag(), "Ghost");
    EXPECT_EQ(made.position(), (engine::Vec3{0, 0, 0}));
    EXPECT_NEAR(made.forward().z, 1.0, 1e-12);
    EXPECT_TRUE(made.activeInHierarchy());
    // Once made it is the active object with that tag: found again, not made twice.
    EXPECT_EQ(&resolver().object(ghost, true), &made);
    EXPECT_EQ(&resolver().object(ghost), &made);
}

// The slot holder first; else the first live instance; else the first at all.
TEST_F(RefResolverTest, TheClassRulePicksSlotThenFirstLiveThenFirst) {
    load(3);
    EXPECT_EQ(labelOfScript(), "B");  // A was inactive at load: B was created first and took the slot
    engine_->activeScene()->findPath("/A")->SetActive(true);
    EXPECT_EQ(labelOfScript(), "B");  // the slot is taken; A, now live and first, does not matter
    engine_->Destroy(*engine_->activeScene()->findPath("/B"));
    EXPECT_EQ(labelOfScript(), "A");  // the slot is empty: the first live instance in hierarchy order

    const auto& mark = *engine::Registry::instance().find("RunnerMark");
    auto markValue = [&] { return static_cast<RunnerMark&>(resolver().script(mark, nullptr)).value; };
    EXPECT_EQ(markValue(), 1);  // none is live: the first in hierarchy order
    engine_->activeScene()->findPath("/M2")->SetActive(true);
    EXPECT_EQ(markValue(), 2);  // M2 is the only live one
    engine_->activeScene()->findPath("/M2")->SetActive(false);
    EXPECT_EQ(markValue(), 2);  // deactivated is still created and not destroyed
}

TEST_F(RefResolverTest, KeysTakeTheNamesOfTheirObjects) {
    load(0);
    EXPECT_EQ(resolver().key(parseKey(Token{"{RunnerProbe.target}isunlock", false})), "Truckisunlock");
    EXPECT_EQ(resolver().key(parseKey(Token{"a{Play}b{/Canvas/Label}", false})), "aPlaybLabel");
    EXPECT_EQ(resolver().key(parseKey(Token{"score", false})), "score");
    EXPECT_THROW(resolver().key(parseKey(Token{"{Nope}isunlock", false})), ScenarioError);
}

TEST_F(RefResolverTest, ValuesAreReadAndWrittenOnTheChosenScript) {
    load(0);
    auto count = parseValueField(Token{"RunnerProbe.count", false});
    EXPECT_EQ(resolver().value(count), engine::Scalar(1LL));
    resolver().setValue(count, 41LL);
    EXPECT_EQ(engine_->activeScene()->findPath("/Lab")->getComponent<RunnerProbe>()->count, 41);

    auto sleeper = parseValueField(Token{"/Lab/Sleeper#RunnerProbe.count", false});
    EXPECT_EQ(resolver().value(sleeper), engine::Scalar(99LL));

    auto entry = parseValueField(Token{"RunnerProbe.numbers[5]", false});
    EXPECT_THROW(resolver().value(entry), ScenarioError);

    // A static field needs no instance and no scene.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(store_, library_);
    auto calls = parseValueField(Token{"RunnerProbe.Calls", false});
    resolver().setValue(calls, 5LL);
    EXPECT_EQ(RunnerProbe::Calls, 5);
    EXPECT_EQ(resolver().value(calls), engine::Scalar(5LL));
}

}  // namespace

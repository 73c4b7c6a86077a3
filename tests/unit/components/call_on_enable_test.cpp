/*
 * Exercises a component that, when its object is enabled, calls a named operation on a script,
 * either at once or after a delay. The fixture builds an inactive Holder whose Officer child
 * carries a Probe and then the calling component, and a test adjusts the fields before go() and
 * activates Holder to set the call off. What happened is read from a journal of text lines that
 * outlives a single test, so SetUp clears it first. Faulty bindings are checked in two ways:
 * through problem(), and through the engine's log once the game runs.
 */
#include <gtest/gtest.h>

#include "platform/components/call_on_enable.h"
#include "platform/services/debug_log.h"
#include "unit/core/probe.h"
#include "unit/props/prop_scene.h"

namespace components_test {
namespace {

using core_test::journal;

// Each comparison adds 1 or 0, and the whole line has to match, so "officer.OnEnable" or
// "other.Ping" adds nothing to the count for "officer".
int pings(const std::string& label) {
    int n = 0;
    for (const auto& line : journal()) n += line == label + ".Ping";
    return n;
}

class CallOnEnableTest : public props_test::PropSceneTest {
  protected:
    void SetUp() override {
        journal().clear();
        holder = &scene().createRoot("Holder", false);
        officer = &holder->createChild("Officer");
        // The Probe goes on before the caller because components are enabled in the order they
        // were added; swapped, the call would come before the Probe's own enable and Ping would no
        // longer be the last journal line.
        probe = &officer->addComponent<core_test::Probe>();
        probe->label = "officer";
        call = &officer->addComponent<engine::CallOnEnable>();
        call->script = "Probe";
        call->op = "Ping";
    }

    engine::GameObject* holder = nullptr;
    engine::GameObject* officer = nullptr;
    core_test::Probe* probe = nullptr;
    engine::CallOnEnable* call = nullptr;
};

TEST_F(CallOnEnableTest, WithoutDelayCallsInsideTheEnableOfItsOwnObject) {
    go();
    EXPECT_EQ(pings("officer"), 0);  // inactive in the file: nothing yet
    holder->SetActive(true);
    EXPECT_EQ(pings("officer"), 1);
    // The script it calls sits before it, so it was enabled first.
    EXPECT_EQ(journal().back(), "officer.Ping");
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(pings("officer"), 2);  // every enable calls again
}

// With a delay of 1, the wait stands at 0.9 after the first run and the call is still due; the
// next 0.1 completes it.
TEST_F(CallOnEnableTest, ADelayCountsGameSecondsAndADisableDropsTheCall) {
    call->delay = 1;
    go();
    holder->SetActive(true);
    EXPECT_EQ(pings("officer"), 0);
    runGameSeconds(0.9);
    EXPECT_EQ(pings("officer"), 0);
    runGameSeconds(0.1);
    EXPECT_EQ(pings("officer"), 1);

    holder->SetActive(false);
    holder->SetActive(true);
    // The second enable has begun a new wait. Five real seconds at scale 0 add nothing to it, and
    // the 0.5 that follows leaves it half done when the disable comes, so the last 2 seconds bring
    // no second Ping.
    engine.setTimeScale(0);
    runRealSeconds(5);
    EXPECT_EQ(pings("officer"), 1);  // stopped time does not count
    engine.setTimeScale(1);
    runGameSeconds(0.5);
    holder->SetActive(false);  // gone before its time: the call is dropped
    runGameSeconds(2);
    EXPECT_EQ(pings("officer"), 1);
}

TEST_F(CallOnEnableTest, CallsAnotherObjectWhenGivenATarget) {
    engine::GameObject& other = scene().createRoot("Other");
    other.addComponent<core_test::Probe>().label = "other";
    call->target = &other;
    go();
    holder->SetActive(true);
    EXPECT_EQ(pings("other"), 1);
    EXPECT_EQ(pings("officer"), 0);
}

TEST_F(CallOnEnableTest, ReportsWhatKeepsABindingFromWorking) {
    EXPECT_FALSE(call->problem());
    struct Case {
        std::string script, op;
        double delay;
        std::string says;
    };
    const Case cases[] = {
        {"NoSuchClass", "Ping", 0, "there is no script class \"NoSuchClass\""},
        {"Animator", "Ping", 0, "/Holder/Officer carries no Animator"},
        {"Probe", "Pong", 0, "Probe has no operation \"Pong\""},
        {"Probe", "Ping", -1, "CallOnEnable.delay is negative"},
    };
    // The same component serves all the cases, so script, op and delay are all set each time; a
    // value left over from the case before could otherwise raise the wrong message.
    for (const Case& c : cases) {
        call->script = c.script;
        call->op = c.op;
        call->delay = c.delay;
        auto problem = call->problem();
        ASSERT_TRUE(problem) << c.says;
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
}

TEST_F(CallOnEnableTest, ABadBindingIsLoggedOnceAndTheGameGoesOn) {
    call->op = "Pong";
    go();
    holder->SetActive(true);
    holder->SetActive(false);
    holder->SetActive(true);
    // Two enables must leave one line, so a repeated failure does not fill the log. The ASSERT
    // also keeps lines()[0] below from reading an empty list.
    ASSERT_EQ(engine.log().lines().size(), 1u);
    EXPECT_NE(engine.log().lines()[0].find("Probe has no operation Pong"), std::string::npos)
        << engine.log().lines()[0];
}

}  // namespace
}  // namespace components_test

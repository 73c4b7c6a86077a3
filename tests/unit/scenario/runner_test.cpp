// Running scenarios in-process on the code-built lab scenes: what every command does to the game, what
// every expectation sees, and the exit codes and messages of passing, failing and malformed runs.

#include "platform/scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include "platform/core/vehicle_driver.h"
#include "platform/scenario/testing/runner_probe.h"
#include "unit/scenario/lab_scenes.h"

namespace {

using scenario_test::RunResult;
using scenario_test::ScenarioHarness;

// Feeds short scenario texts to the runner through a ScenarioHarness and checks the exit code and
// the printed text: 0 for a run that passed, 1 for an expectation that failed, 2 for a line that
// could not be read or carried out. The tables of cases go through runAlone, which gives every
// case an empty store, while tests that look at the store afterwards go through run and the
// fixture's own harness. Both share the fixture's scene library. The last tests also replace the
// global vehicle driver, which the runner picks up when it meets a drive line.
class ScenarioRunnerTest : public ::testing::Test {
  protected:
    ScenarioRunnerTest() : library_(scenario_test::labLibrary()), harness_(library_) {}
    // Script statics such as RunnerProbe.Calls belong to the test process, not to the fixture, so
    // a value that a script set would otherwise outlive this test.
    ~ScenarioRunnerTest() override { engine::Registry::instance().resetStatics(); }

    // Calls within one test share harness_, so a key stored by the first run is still there in the
    // second, and storeOpens() keeps counting up across them.
    RunResult run(const std::string& text) { return harness_.run(text); }
    // On a store of its own, for the cases of a table.
    RunResult runAlone(const std::string& text) {
        // A new harness brings an empty memory store. The table of failures depends on it: one
        // case stores score 3, and the next expects the message "got absent" for the same key.
        ScenarioHarness alone(library_);
        return alone.run(text);
    }

    // Must stay declared above harness_: members are built in order of declaration, and the
    // harness keeps the address of this library for as long as it lives.
    scenario_test::CodeSceneLibrary library_;
    // Its process factory captures the harness's own address to reach the store, so the harness
    // has to stay where it was built; a copy would still open the first one's store.
    ScenarioHarness harness_;
};

// Returns the text after the last line break that has something behind it, without its own line
// break. Output that is empty or holds nothing but line breaks gives an empty string.
std::string lastLine(const std::string& output) {
    std::string trimmed = output;
    while (!trimmed.empty() && trimmed.back() == '\n') trimmed.pop_back();
    // With "ab\ncd\n" the trimmed text is "ab\ncd", the break is at index 2 and the result starts
    // at 3, "cd". A single line has no break left and is returned whole from index 0.
    return trimmed.substr(trimmed.rfind('\n') == std::string::npos ? 0 : trimmed.rfind('\n') + 1);
}

// Scenarios that must pass: each shows one command or expectation doing its job.
TEST_F(ScenarioRunnerTest, CommandsAndExpectationsDoWhatTheySay) {
    struct Case {
        // Shown when a case fails, since the scripts are too long to tell apart at a glance.
        const char* name;
        const char* script;
    };
    // Frames are a sixtieth of a second: wait 0.5 gives 30, and wait 0.01, though 0.6 of a frame,
    // still runs one. TimeScale takes thousandths, so 500 is half speed and Later 1 needs two real
    // seconds: wait 1.9 runs 114 frames, or 0.95 game seconds, and six more reach 1.0. The probe's
    // count starts at 1: Bump makes it 2 and Add -11 makes it -9. Calls is static, so the four
    // calls on two probes add up to 4. Rotations compare around the circle: 0.02 and 359.99 are
    // 0.03 degrees apart and match.
    const Case cases[] = {
        {"load and scene", "expect scene -1\nload 0\nexpect scene 0\nload \"Menu\"\nexpect scene 1\n"},
        {"load runs creation steps; step runs first frames",
         "load 0\nexpect field RunnerProbe.started no\nstep\nexpect field RunnerProbe.started yes\n"
         "expect field RunnerProbe.frames 1\nstep 9\nexpect field RunnerProbe.frames 10\n"},
        {"wait is real seconds of frames",
         "load 0\nwait 0.5\nexpect field RunnerProbe.frames 30\nwait 0.01\nexpect field RunnerProbe.frames "
         "31\n"},
        {"wait counts real time while game time is scaled",
         "load 0\ncall RunnerProbe.TimeScale 500\nexpect timescale 0.5\ncall RunnerProbe.Later 1\n"
         "wait 1.9\nexpect log \"later Lab\" 0\nstep 6\nexpect log \"later Lab\" 1\n"},
        {"a load asked between frames happens at the end of the next frame",
         "load 0\ncall RunnerProbe.Load 1\nexpect scene 0\nstep\nexpect scene 1\n"
         "expect field RunnerProbe.label menu\nexpect field RunnerProbe.started no\nstep\n"
         "expect field RunnerProbe.started yes\n"},
        {"store and key",
         "store score 10\nexpect key score 10\nexpect key score2 absent\nstore score -3\n"
         "expect key score -3\n"},
        {"keys with {REF}",
         "load 0\nstore {RunnerProbe.target}isunlock 1\nexpect key Truckisunlock 1\n"
         "expect key {Truck}isunlock 1\n"},
        {"set and expect field of every kind",
         "load 0\nset RunnerProbe.count 7\nexpect field RunnerProbe.count 7\n"
         "set RunnerProbe.speed 0.25\nexpect field RunnerProbe.speed 0.25001\n"
         "set RunnerProbe.flag yes\nexpect field RunnerProbe.flag on\n"
         "set RunnerProbe.label \"two words\"\nexpect field RunnerProbe.label \"two words\"\n"
         "set RunnerProbe.numbers[1] -4.5\nexpect field RunnerProbe.numbers[1] -4.5\n"
         "expect field RunnerProbe.numbers[0] 1.5\nset RunnerProbe.counts[1] 9\nexpect field "
         "RunnerProbe.counts[1] 9\n"
         "set /Lab/Sleeper#RunnerProbe.count 5\nexpect field /Lab/Sleeper#RunnerProbe.count 5\n"
         "expect field RunnerProbe.count 7\n"},
        {"static fields need no scene", "set RunnerProbe.Calls 4\nexpect field RunnerProbe.Calls 4\n"},
        {"statics survive a load, not a restart",
         "set RunnerProbe.Calls 4\nload 0\nexpect field RunnerProbe.Calls 4\nrestart\nexpect field "
         "RunnerProbe.Calls 0\n"},
        {"press runs the bound operation",
         "load 0\npress /Canvas/Play\npress Play\nexpect field RunnerProbe.count 3\npress Say\n"
         "expect log \"clicked\" 1\n"},
        {"call with no, integer and text arguments",
         "load 0\ncall RunnerProbe.Bump\ncall RunnerProbe.Add -11\nexpect field RunnerProbe.count -9\n"
         "call RunnerProbe.Say \"a line\"\nexpect log \"a line\" 1\ncall /Lab/Sleeper#RunnerProbe.Bump\n"
         "expect field /Lab/Sleeper#RunnerProbe.count 100\nexpect field RunnerProbe.Calls 4\n"},
        {"enter, exit and collide reach the scripts on REF",
         "load 0\nenter Lab Truck\nexit Lab tag:Player\ncollide Lab Camera\n"
         "expect log \"enter Lab Truck Player\" 1\nexpect log \"exit Lab Truck Player\" 1\n"
         "expect log \"collide Lab Camera Untagged\" 1\n"},
        {"a tag with no object gets a stand-in",
         "load 0\nenter Lab tag:Finish\nexpect log \"enter Lab tag:Finish Finish\" 1\n"
         "expect position tag:Finish 0 0 0\nplace tag:Ghost 1 2 3 90\nexpect position tag:Ghost 1 2 3\n"},
        {"activate and deactivate set the own flag",
         "load 0\ndeactivate /Canvas\nexpect active /Canvas no\nexpect active /Canvas/Play yes\n"
         "expect visible /Canvas/Play no\nactivate /Canvas\nexpect visible /Canvas/Play yes\n"
         "activate /Canvas/Hidden\nexpect active Hidden yes\n"},
        {"place with and without a heading",
         "load 0\nexpect position Truck 1 0 2\nplace Truck 5 1 -2\nexpect position Truck 5 1 -2 0.0001\n"
         "place Camera 0 0 0 90\nplace Truck 0 0 1\nexpect near Truck Camera 1.0001\n"
         "expect position Camera 0 0 0\n"},
        {"world rotations, each angle modulo 360",
         "load 0\nexpect rotation Truck 0 0 0\nexpect rotation Post 0 90 0\nexpect rotation Post 360 -270 "
         "720\n"
         "expect rotation Sign 0 135 10\nexpect rotation /Post/Sign 0.05 134.95 370 0.1\n"
         "place Truck 1 0 2 -90\nexpect rotation Truck 0 270 0\nexpect rotation Truck 0 -90 0\n"
         "place Truck 1 0 2 0.02\nexpect rotation Truck 0 359.99 0\n"},
        {"vector fields",
         "load 0\nexpect field MeshRenderer.textureOffset (0.25, -0.5, 0)\n"
         "expect field /Pond#MeshRenderer.textureOffset (0.25,-0.50001,0)\n"
         "expect field MeshRenderer.textureOffset ( 0.3 , -0.5 , 0 ) 0.06\n"},
        {"drag reaches the scripts", "load 0\ndrag Lab 100 140.5\nexpect log \"drag Lab 100 140.5\" 1\n"},
        {"print names the object", "load 0\nprint RunnerProbe.caption\n"},
        {"log clear",
         "load 0\ncall RunnerProbe.Say \"x\"\ncall RunnerProbe.Say \"x\"\nexpect log \"x\" 2\n"
         "log clear\nexpect log \"x\" 0\ncall RunnerProbe.Say \"x\"\nexpect log \"x\" 1\n"},
        {"ads: banners, rectangles, interstitials, the call record",
         "load 0\nexpect adcalls \"\"\ncall RunnerProbe.Banner \"Top\"\ncall RunnerProbe.Rectangle "
         "\"BottomLeft\"\n"
         "call RunnerProbe.Interstitial\nexpect banner Top shown\nexpect banner TopLeft hidden\n"
         "expect rectbanner BottomLeft shown\nexpect rectbanner BottomRight hidden\nexpect interstitials 1\n"
         "expect adcalls \"ShowBanner(Top); ShowRectangleBanner(BottomLeft); ShowInterstitial()\"\n"
         "ads clear\nexpect adcalls \"\"\nexpect interstitials 0\nexpect banner Top shown\n"
         "call RunnerProbe.HideBanner \"Top\"\nexpect banner Top hidden\nexpect adcalls "
         "\"HideBanner(Top)\"\n"},
        {"flags of buttons, images, bodies and animation",
         "load 0\nexpect interactable Play yes\nexpect interactable Locked no\nexpect interactable Hidden "
         "yes\n"
         "expect drawn Play yes\nset /Canvas/Play#Image.drawn no\nexpect drawn Play no\n"
         "expect kinematic Truck no\nset Rigidbody.isKinematic yes\nexpect kinematic Truck yes\n"
         "expect anim Truck DOOROPEN no\n"},
        {"text labels",
         "load 0\nexpect text Label \"hello\"\ncall RunnerProbe.Caption \"bye now\"\n"
         "expect text RunnerProbe.caption \"bye now\"\n"},
        {"the game-wide flags",
         "load 0\nexpect audiopause no\ncall RunnerProbe.Mute 1\nexpect audiopause yes\nexpect quit no\n"
         "call RunnerProbe.Quit\nexpect quit yes\nexpect timescale 1\ncall RunnerProbe.TimeScale 2\n"
         "expect timescale 0.002\n"},
        {"scheme",
         "load 0\nexpect scheme none\ncall RunnerProbe.Scheme 1\nexpect scheme SteeringWheel\n"
         "call RunnerProbe.Scheme 0\nexpect scheme TouchScreen\n"},
        {"camera",
         "load 0\nexpect camera 8 3 10 55 70\nset ChaseCamera.distance 6.5\n"
         "expect camera 6.5 3 10 55 70\n"},
        {"opened links",
         "load 0\ncall RunnerProbe.Open \"https://example.org/a\"\n"
         "expect opened \"https://example.org/a\"\n"},
        {"same",
         "load 0\nexpect same RunnerProbe.target Truck\nexpect same RunnerMark.next tag:Player\n"
         "expect same script:RunnerProbe /Lab\n"},
        {"restart keeps the store and starts with no scene",
         "load 0\ncall RunnerProbe.Add 4\ncall RunnerProbe.Remember \"kept\"\ncall RunnerProbe.Scheme 1\n"
         "call RunnerProbe.Banner \"Top\"\nrestart\nexpect scene -1\nexpect key kept 5\nexpect scheme none\n"
         "expect banner Top hidden\nload 0\nexpect field RunnerProbe.count 1\n"},
        {"the log and the ad record count across a restart",
         "load 0\ncall RunnerProbe.Say \"x\"\ncall RunnerProbe.Interstitial\ncall RunnerProbe.Open "
         "\"https://u\"\n"
         "restart\nload 0\ncall RunnerProbe.Say \"x\"\ncall RunnerProbe.Interstitial\nexpect log \"x\" 2\n"
         "expect interstitials 2\nexpect adcalls \"ShowInterstitial(); ShowInterstitial()\"\nexpect opened "
         "\"https://u\"\n"},
        {"the slot follows a new scene",
         "load 0\nexpect field RunnerProbe.label lab\nload 1\n"
         "expect field RunnerProbe.label menu\n"},
    };
    // The checks are EXPECT and not ASSERT, so one broken case is reported and the rest of the
    // table still runs.
    for (const Case& c : cases) {
        const RunResult r = runAlone(c.script);
        EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
        // rfind with start 0 matches at the very beginning or not at all, which makes it a "starts
        // with" test. Just the last line is looked at because a print command writes its own lines
        // ahead of the summary, and the number of expectations after the prefix differs from case
        // to case.
        EXPECT_EQ(lastLine(r.output).rfind("scenario passed: ", 0), 0u) << c.name << "\n" << r.output;
    }
}

// The comment, the blank line, load and step add nothing to the count; the two expect lines make
// it 2.
TEST_F(ScenarioRunnerTest, APassingRunCountsItsExpectations) {
    const RunResult r = run("# two checks\nload 0\n\nexpect scene 0\nstep\nexpect active Lab yes\n");
    EXPECT_EQ(r.exitCode, 0);
    // Comparing the whole output also shows that a passing run without print writes nothing but
    // its summary.
    EXPECT_EQ(r.output, "scenario passed: 2 expectations\n");
    // An empty text is a valid scenario: it passes with a count of 0 instead of being refused.
    EXPECT_EQ(run("").output, "scenario passed: 0 expectations\n");
}

// Checks what print writes for an object: its path and flags, its position, and the fields of its
// scripts, with references to other objects written as their paths.
TEST_F(ScenarioRunnerTest, PrintShowsPathFlagsPlaceAndFields) {
    const RunResult r = run("load 0\nprint Lab\n");
    // ASSERT ends the test here, since after a failed run every search below would miss and bury
    // the real cause.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Each part is searched for by itself, so the order and the spacing between parts may change
    // without breaking the test.
    for (const char* part :
         {"/Lab  active yes, visible yes", "position (0, 0, 0)", "RunnerProbe:", "count 1", "label \"lab\"",
          "numbers [1.5, 2.5]", "target /Truck", "caption /Canvas/Label", "targets [/Truck, /Camera, none]"})
        EXPECT_NE(r.output.find(part), std::string::npos) << part << "\n" << r.output;
}

// A failed expectation stops the run with exit 1 at its line, and says what it found.
TEST_F(ScenarioRunnerTest, AFailedExpectationNamesFileLineAndWhatWasFound) {
    struct Case {
        const char* script;
        // The start of the expected output, not all of it. The case for near stops after "a
        // distance of ", which leaves the digits of the distance open.
        const char* message;
    };
    const Case cases[] = {
        {"load 0\nexpect active Lab no\nexpect active Lab no\n",
         "test.scn:2: expected active Lab no, got yes (/Lab)\n"},
        {"load 0\nexpect visible Play no", "test.scn:2: expected visible Play no, got yes (/Canvas/Play)\n"},
        {"store score 3\nexpect key score 4", "test.scn:2: expected key score 4, got 3\n"},
        {"expect key score 4", "test.scn:1: expected key score 4, got absent\n"},
        {"store score 3\nexpect key score absent", "test.scn:2: expected key score absent, got 3\n"},
        {"load 0\nexpect key {Truck}isunlock 1",
         "test.scn:2: expected key {Truck}isunlock 1, got absent (key "
         "Truckisunlock)\n"},
        {"expect log \"Win\" 1", "test.scn:1: expected log \"Win\" 1, got 0\n"},
        {"expect timescale 0.5", "test.scn:1: expected timescale 0.5, got 1\n"},
        {"load 0\nexpect text Label \"bye\"",
         "test.scn:2: expected text Label \"bye\", got \"hello\" "
         "(/Canvas/Label)\n"},
        {"expect banner Top shown", "test.scn:1: expected banner Top shown, got hidden\n"},
        {"expect interstitials 1", "test.scn:1: expected interstitials 1, got 0\n"},
        {"load 0\ncall RunnerProbe.Banner \"TopLeft\"\nexpect adcalls \"\"",
         "test.scn:3: expected adcalls \"\", got \"ShowBanner(TopLeft)\"\n"},
        {"expect scene 0", "test.scn:1: expected scene 0, got no scene loaded\n"},
        {"load 1\nexpect scene 0", "test.scn:2: expected scene 0, got 1 \"Menu\"\n"},
        {"load 0\nexpect field RunnerProbe.speed 2.5002",
         "test.scn:2: expected field RunnerProbe.speed 2.5002, got 2.5\n"},
        {"load 0\nexpect field RunnerProbe.label \"LAB\"",
         "test.scn:2: expected field RunnerProbe.label \"LAB\", got \"lab\"\n"},
        {"load 0\nexpect field RunnerProbe.flag yes",
         "test.scn:2: expected field RunnerProbe.flag yes, got no\n"},
        {"load 0\nexpect position Truck 1 0 2.02",
         "test.scn:2: expected position Truck 1 0 2.02, got (1, 0, 2) (/Truck)\n"},
        {"load 0\nexpect rotation Post 0 90.2 0",
         "test.scn:2: expected rotation Post 0 90.2 0, got (0, 90, 0) (/Post)\n"},
        {"load 0\nexpect rotation Sign 0 135 -10",
         "test.scn:2: expected rotation Sign 0 135 -10, got (0, 135, 10) (/Post/Sign)\n"},
        {"load 0\nexpect field MeshRenderer.textureOffset (0.25, 0.5, 0)",
         "test.scn:2: expected field MeshRenderer.textureOffset (0.25, 0.5, 0), got (0.25, -0.5, 0)\n"},
        {"load 0\nexpect field MeshRenderer.textureOffset (0.2502, -0.5, 0)",
         "test.scn:2: expected field MeshRenderer.textureOffset (0.2502, -0.5, 0), got (0.25, -0.5, 0)\n"},
        {"load 0\nexpect near Truck Camera 2",
         "test.scn:2: expected near Truck Camera 2, got a distance of "},
        {"load 0\nexpect same Truck Camera",
         "test.scn:2: expected same Truck Camera, got /Truck and /Camera\n"},
        {"expect scheme TouchScreen", "test.scn:1: expected scheme TouchScreen, got none\n"},
        {"load 0\nexpect camera 8 3 10 55 71",
         "test.scn:2: expected camera 8 3 10 55 71, got 8 3 10 55 70\n"},
        {"expect opened \"u\"", "test.scn:1: expected opened \"u\", got no link opened\n"},
        {"expect quit yes", "test.scn:1: expected quit yes, got no\n"},
        {"load 0\nexpect anim Truck DOOROPEN yes",
         "test.scn:2: expected anim Truck DOOROPEN yes, got no (/Truck)\n"},
    };
    for (const Case& c : cases) {
        const RunResult r = runAlone(c.script);
        // Exactly 1, not merely nonzero: 2 is kept for lines that cannot be read or carried out,
        // so a mistyped script is not taken for a game that misbehaves.
        EXPECT_EQ(r.exitCode, 1) << c.script << "\n" << r.output;
        EXPECT_EQ(r.output.rfind(c.message, 0), 0u) << c.script << "\n  got: " << r.output;
        // Searched for in the whole output, because a summary printed after the failure message
        // would get past the prefix check above.
        EXPECT_EQ(r.output.find("scenario passed"), std::string::npos) << c.script;
    }
}

// Exit 2: a line that cannot be read stops the run before anything ran; one that names what is not
// there stops it at that line.
TEST_F(ScenarioRunnerTest, MalformedLinesExitTwoWithFileLineAndCause) {
    struct Case {
        const char* script;
        // A prefix here too: the message about two objects named "Twin" is checked up to its
        // closing quote, and what follows it is left open.
        const char* message;
    };
    const Case cases[] = {
        {"load 0\nstep\nteleport Truck\n", "test.scn:3: unknown command \"teleport\"\n"},
        {"expect key score 1\nstep x", "test.scn:2: the frame count must be a whole number, not \"x\"\n"},
        {"load 0\npress Nope", "test.scn:2: no object is named \"Nope\"\n"},
        {"load 0\npress Locked", "test.scn:2: the button on /Canvas/Locked is not interactable\n"},
        {"load 0\npress Hidden", "test.scn:2: the button on /Canvas/Hidden is not active in the hierarchy\n"},
        {"load 0\npress Truck", "test.scn:2: /Truck carries no button\n"},
        {"load 0\nexpect drawn Truck yes", "test.scn:2: /Truck carries no image\n"},
        {"load 0\nexpect text Truck \"x\"", "test.scn:2: /Truck carries no text label\n"},
        {"load 0\nexpect kinematic Lab yes", "test.scn:2: /Lab carries no physics body\n"},
        {"load 0\nexpect anim Truck FLY yes",
         "test.scn:2: the animation controller on /Truck has no parameter FLY\n"},
        {"load 2\nexpect camera 8 3 10 55 70", "test.scn:2: there is no live chase camera\n"},
        {"load 2\ncall RunnerProbe.Bump", "test.scn:2: no RunnerProbe script is in the scene\n"},
        {"call RunnerProbe.Bump", "test.scn:1: no scene is loaded\n"},
        {"load 0\ncall /Truck#RunnerProbe.Bump", "test.scn:2: /Truck carries no RunnerProbe\n"},
        {"load 0\nset RunnerProbe.numbers[4] 1",
         "test.scn:2: RunnerProbe.numbers has no entry 4 (it has 2)\n"},
        {"load 0\nenter Twin Lab", "test.scn:2: 2 objects are named \"Twin\""},
    };
    for (const Case& c : cases) {
        const RunResult r = runAlone(c.script);
        EXPECT_EQ(r.exitCode, 2) << c.script << "\n" << r.output;
        EXPECT_EQ(r.output.rfind(c.message, 0), 0u) << c.script << "\n  got: " << r.output;
    }
}

// The number is well formed but over the limit for one line, 86400 seconds. It is turned down
// while the text is read, so the test does not have to sit through the frames, and the store line
// ahead of it has no effect.
TEST_F(ScenarioRunnerTest, AnEndlessLineIsRefusedBeforeAnythingRuns) {
    const RunResult r = run("store ran 1\nload 0\nwait 1000000000\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(
        r.output,
        "test.scn:3: the seconds 1000000000 is beyond the limit of 86400 seconds (a day) for one line\n");
    EXPECT_FALSE(harness_.store().KeyExists("ran"));
}

// The script's own bytes come back escaped: a message can neither drive the terminal nor be cut short.
TEST_F(ScenarioRunnerTest, ControlCharactersInMessagesAreEscaped) {
    struct Case {
        // A std::string and not a const char*, because one script holds a zero byte, and a plain C
        // string would end there.
        std::string script;
        std::string message;
    };
    // The length 24 is needed to keep the zero byte: 7 characters for "load 0" and its line break,
    // 10 up to and including "cut", the zero, then 5 for "short" and the closing quote. Without it
    // the script would stop after "cut". In the third case the line ends in two carriage returns
    // and the message shows one, escaped.
    const Case cases[] = {
        {"load 0\npress \"Esc\x1b[2J\"", "test.scn:2: no object is named \"Esc\\x1b[2J\"\n"},
        {std::string("load 0\npress \"cut\0short\"", 24), "test.scn:2: no object is named \"cut\\0short\"\n"},
        {"jump\x07\x7f\r\r", "test.scn:1: unknown command \"jump\\x07\\x7f\\r\"\n"},
        {"load 0\nexpect text Label \"a\tb\"", "test.scn:2: expected text Label \"a\\tb\", got "},
    };
    for (const Case& c : cases) {
        const RunResult r = runAlone(c.script);
        // Any nonzero code will do, as the table mixes kinds of failure: the text label case is a
        // failed expectation, the others are lines that cannot be read or carried out.
        EXPECT_NE(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.rfind(c.message, 0), 0u) << "got: " << r.output;
        // The prefix check covers the start of the output; these three searches cover all of it,
        // so a raw byte further on, as in the part of the label message left open above, is caught
        // too. A std::string can be searched for a zero byte because it knows its length.
        EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
        EXPECT_EQ(r.output.find('\0'), std::string::npos);
        EXPECT_EQ(r.output.find('\t'), std::string::npos);
    }
}

TEST_F(ScenarioRunnerTest, AMalformedLineStopsTheRunBeforeAnythingRuns) {
    const RunResult r = run("store ran 1\nstep\nstep twice\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(harness_.store().KeyExists("ran"));
}

TEST_F(ScenarioRunnerTest, RunsStopAtTheFirstFailure) {
    const RunResult r = run("store before 1\nexpect key before 2\nstore after 1\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(harness_.store().KeyExists("after"));
}

// Statics start from 0 in each simulated process, whether the value before came from C++ code, as
// the 12 here, or from a set line ahead of a restart.
TEST_F(ScenarioRunnerTest, EachRunAndEachRestartIsANewProcess) {
    engine::testing::RunnerProbe::Calls = 12;  // left over from anything before
    EXPECT_EQ(run("expect field RunnerProbe.Calls 0\nset RunnerProbe.Calls 3\nrestart\nrestart\n").exitCode,
              0);
    // One open for the start of the run and one for each of the two restarts. This has to be read
    // before the next run, which opens the store again and raises the count.
    EXPECT_EQ(harness_.storeOpens(), 3);  // each process opened the store once, after the last one closed it
    EXPECT_EQ(run("expect field RunnerProbe.Calls 0\n").exitCode, 0);
}

TEST_F(ScenarioRunnerTest, DataFaultsInScriptsAreLoggedAndTheRunGoesOn) {
    // The caption is unset on the menu's probe: the script faults, the engine logs it, the run goes on.
    const RunResult r = run("load 1\ncall RunnerProbe.Caption \"x\"\nexpect log \"x\" 0\nstep\n");
    // Exit 0 takes in the step after the faulting call as well: a script fault is the game's own
    // affair and does not count as a failed scenario line.
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Swaps the build's vehicle driver for the length of a test.
class DriverSwap {
  public:
    // The old pointer is saved in the initializer list, before the body overwrites it. The
    // function hands out a reference to the global pointer, which is why its result can be
    // assigned to.
    explicit DriverSwap(engine::VehicleDriver* driver) : before_(engine::defaultVehicleDriver()) {
        engine::defaultVehicleDriver() = driver;
    }
    // Runs on every way out of the scope, an early return from an ASSERT included, so a later test
    // does not find a null or dangling driver.
    ~DriverSwap() { engine::defaultVehicleDriver() = before_; }

  private:
    // Borrowed, not owned: nothing here is deleted, and a driver passed in has to outlive the
    // swap.
    engine::VehicleDriver* before_;
};

TEST_F(ScenarioRunnerTest, WithoutAVehicleDriverDriveLinesAreReadButCannotRun) {
    DriverSwap none(nullptr);
    for (const char* script : {"load 0\ndrive 1 0 1\n", "load 0\nautodrive Truck 5\n"}) {
        const RunResult r = run(script);
        EXPECT_EQ(r.exitCode, 2) << script;
        EXPECT_EQ(r.output,
                  "test.scn:2: driving is not available in this build: it has no vehicle controller\n");
    }
    // Read first: a bad drive line is refused before anything runs, driver or not.
    EXPECT_EQ(run("store ran 1\ndrive 3 0 1\n").output.rfind("test.scn:2: THROTTLE must lie between", 0), 0u);
    EXPECT_FALSE(harness_.store().KeyExists("ran"));
}

// A stand-in driver: shows that drive and autodrive hand the truck to it, with the target found once.
class RecordingDriver final : public engine::VehicleDriver {
  public:
    // Notes its arguments and then runs the frames itself, since time in the game moves on only
    // when the driver runs them. An empty result means success; a text would be the cause the
    // runner reports.
    std::optional<std::string> drive(engine::Engine& engine, double throttle, double steer,
                                     double seconds) override {
        // std::to_string writes six decimals, so 0.5 is noted as "0.500000", and the test has to
        // compare with that form.
        log =
            "drive " + std::to_string(throttle) + " " + std::to_string(steer) + " " + std::to_string(seconds);
        // Rounded and not cut off, so that a product a hair below a whole number does not lose a
        // frame. For 0.5 seconds it gives 30, the count the scenario then expects in
        // RunnerProbe.frames.
        for (long long i = 0; i < std::llround(seconds * 60); ++i) engine.runFrame();
        return std::nullopt;
    }
    // Runs no frames and moves nothing: what matters is which object and how many seconds the
    // runner passes in.
    std::optional<std::string> autodrive(engine::Engine&, engine::GameObject& target,
                                         double seconds) override {
        log = "autodrive " + target.path() + " " + std::to_string(seconds);
        // The text goes back without file or line; the runner puts "test.scn:2: " in front, adds
        // the line break and exits with 2.
        return fail ? std::optional<std::string>("there is no active truck") : std::nullopt;
    }
    // Holds the latest call alone, as each one overwrites it.
    std::string log;
    // Makes autodrive report failure; drive does not look at it.
    bool fail = false;
};

// Covers both commands with a driver in place: the arguments arrive unchanged, a reference given
// as a script field is resolved to its object, and an error from the driver ends the run.
TEST_F(ScenarioRunnerTest, DriveAndAutodriveUseTheVehicleDriverOfTheBuild) {
    RecordingDriver driver;
    // Declared after driver so that it is destroyed first: the global pointer is put back while
    // the driver it pointed to still exists.
    DriverSwap swap(&driver);
    RunResult r = run("load 0\ndrive 0.5 -1 0.5\nexpect field RunnerProbe.frames 30\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(driver.log, "drive 0.500000 -1.000000 0.500000");
    // No seconds are given, so the 60 in the record below is the command's default.
    // RunnerMark.next is a field, and the driver receives the object it refers to, /Truck.
    r = run("load 0\nautodrive RunnerMark.next\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(driver.log, "autodrive /Truck 60.000000");
    // Set after the successful runs; the same driver object stays installed, so the next run sees
    // the change at once.
    driver.fail = true;
    r = run("load 0\nautodrive Camera 5\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.output, "test.scn:2: there is no active truck\n");
}

}  // namespace

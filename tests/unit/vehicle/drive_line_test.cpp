// The drive-line follower on a small yard (tests/data/scenes/driveline/yard.json): a truck, buttons
// bound to the runner's probe script, and one inactive drive line per behaviour under /Lines.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "platform/scenario/testing/runner_probe.h"
#include "platform/scenefile/json_scene_library.h"
#include "platform/services/debug_log.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/widgets.h"
#include "platform/vehicle/drive_line.h"
#include "platform/vehicle/drive_line_follower.h"
#include "platform/vehicle/pure_pursuit.h"
#include "platform/vehicle/vehicle_controller.h"

namespace engine {
namespace {

using testing::RunnerProbe;

// Drives a truck through scene files and checks what a drive-line follower does with waypoints,
// buttons and faulty data. The fixture loads the yard, switches on one line and steps follower and
// engine frame by frame. The follower reports each step as text, which the fixture collects, and
// the tests judge it by those texts, by its done and trouble states and by where the truck stands.
// SetUp has to let the truck settle before a line is followed, and a follower has to exist before
// frames are run.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class DriveLineYard : public ::testing::Test {
  protected:
    void SetUp() override {
        // RunnerProbe::Calls is static and tests compare it with absolute counts, so presses left
        // over from an earlier test in the same process would spoil them.
        Registry::instance().resetStatics();
        auto opened =
            JsonSceneLibrary::open(std::filesystem::path(TRUCKGAME_TEST_DATA) / "scenes" / "driveline");
        // The result holds either the library or an error text. A failed ASSERT in SetUp also
        // keeps the test body from running, so no test starts without an engine.
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<JsonSceneLibrary>>(opened))
            << std::get<std::string>(opened);
        scenes_ = std::move(std::get<std::unique_ptr<JsonSceneLibrary>>(opened));
        engine_ = std::make_unique<Engine>(store_, *scenes_);
        auto error = engine_->loadSceneNow(0);
        ASSERT_FALSE(error) << *error;
        // Let the truck settle on its springs.
        for (int i = 0; i < 60; ++i) engine_->runFrame();
    }
    void TearDown() override {
        // The follower holds references to the engine and to a component in its scene, and its
        // callback writes to steps_. It goes first, while all of these still exist.
        follower_.reset();
        engine_.reset();
    }

    // Finds inactive objects too, which follow() relies on because the lines start inactive. The
    // check is an EXPECT since a fatal assertion cannot return from a function with a result, so
    // callers must pass a path that is in the scene.
    GameObject& object(const std::string& path) {
        GameObject* o = engine_->activeScene()->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    VehicleController& truck() { return *object("/Truck").getComponent<VehicleController>(); }
    Vec3 truckAt() { return object("/Truck").position(); }
    double distanceTo(const std::string& path) { return groundDistance(truckAt(), object(path).position()); }

    // Replaces any earlier follower, but steps_ keeps what that one said. A test that follows a
    // second line and wants a fresh story clears steps_ itself.
    DriveLineFollower& follow(const std::string& line) {
        GameObject& o = object("/Lines/" + line);
        o.SetActive(true);
        follower_ = std::make_unique<DriveLineFollower>(
            *engine_, *o.getComponent<DriveLine>(), [this](const std::string& s) { steps_.push_back(s); });
        return *follower_;
    }
    // Runs frames, the follower first in each, until it is done or in trouble, `until` holds, or the
    // seconds pass. True when it stopped early.
    bool run(double seconds, const std::function<bool()>& until = {}) {
        // A frame counts as a sixtieth of a second, so 0.2 s makes 12 frames and 0.1 s makes 6.
        const auto frames = std::llround(seconds * 60);
        for (long long i = 0; i < frames; ++i) {
            // Checked before a frame, not after it: a follower already done or in trouble runs no
            // further frame, and something that comes true in the very last frame still gives
            // false. `until` is called once ahead of each frame, so tests also use it as a hook
            // that measures or changes the scene and returns false.
            if (follower_->done() || follower_->trouble() || (until && until())) return true;
            // The follower sets the truck's input here, so the engine frame that follows already
            // drives with it.
            follower_->beforeFrame();
            engine_->runFrame();
        }
        return false;
    }
    // Looks through everything said so far, so once a text has appeared this stays true until
    // steps_ is cleared.
    bool said(const std::string& part) const {
        for (auto& s : steps_)
            if (s.find(part) != std::string::npos) return true;
        return false;
    }
    // Added to the assertions as their failure message, so a failed run shows how far the follower
    // came.
    std::string story() const {
        std::string all;
        for (auto& s : steps_) all += s + "\n";
        return all;
    }
    double seconds() const { return engine_->time().time; }

    // The engine is built on the store and the scene library by reference. Both are declared ahead
    // of it, so they are destroyed after it.
    MemoryStore store_;
    std::unique_ptr<JsonSceneLibrary> scenes_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<DriveLineFollower> follower_;
    std::vector<std::string> steps_;
};

TEST_F(DriveLineYard, StopsAndHoldsAtAStopPointThenDrivesOnToTheLastPointAndStopsThere) {
    follow("Stop");
    // run() also returns true when the follower gets into trouble, which is why the checks after
    // it look at the place and the speed as well.
    ASSERT_TRUE(run(60, [&] { return said("holding at Halt"); })) << story();
    EXPECT_LT(distanceTo("/Lines/Stop/Halt"), 3) << story();
    EXPECT_LT(std::abs(truck().speed()), 0.1);
    // It stands for the hold, braked.
    const Vec3 held = truckAt();
    // The hold has to outlast these 90 frames. Had it ended sooner, the truck would have pulled
    // away and left the 0.2 m allowed below.
    run(1.5);
    EXPECT_LT(groundDistance(truckAt(), held), 0.2);
    EXPECT_TRUE(truck().input.brake);

    ASSERT_TRUE(run(60)) << story();
    // A true result from run() may mean trouble as well as arrival, so done() is asked for
    // separately, here and in the tests below.
    ASSERT_TRUE(follower_->done()) << story();
    EXPECT_LT(distanceTo("/Lines/Stop/End"), 3) << story();
    EXPECT_LT(std::abs(truck().speed()), 0.1);
    EXPECT_TRUE(said("stopped at End")) << story();
}

TEST_F(DriveLineYard, PassesAPointWithoutOptionsAtSpeed) {
    follow("Through");
    // Starts above any speed expected here, so the first sample replaces it.
    double slowest = 100;
    ASSERT_TRUE(run(60, [&] {
        if (said("passed Aside")) return true;
        // Speed is sampled only beyond z 25, which leaves out the pull away from a standstill that
        // would otherwise be the slowest moment.
        if (truckAt().z > 25) slowest = std::min(slowest, truck().speedKmh());
        return false;
    })) << story();
    EXPECT_GT(slowest, 15) << "it kept rolling past the point";
    ASSERT_TRUE(run(60)) << story();
    EXPECT_TRUE(follower_->done());
    // On the line from Aside to Ahead, which runs 4 m east of the start.
    EXPECT_NEAR(truckAt().x, 4, 1) << story();
}

TEST_F(DriveLineYard, BacksUpToAReversePointFacingTheWayItCame) {
    follow("Reverse");
    // Backing up gives negative speeds, so the maximum stays at 0 unless the truck rolls forward.
    // The 0.3 allowed below leaves room for a slight rocking.
    double fastestForward = 0;
    ASSERT_TRUE(run(90, [&] {
        fastestForward = std::max(fastestForward, truck().speed());
        return false;
    })) << story();
    ASSERT_TRUE(follower_->done()) << story();
    EXPECT_LT(distanceTo("/Lines/Reverse/Back"), 3) << story();
    EXPECT_LT(fastestForward, 0.3) << "it never drove forward";
    // This point asks for no heading, so the bound is loose: the truck has to move 4 m sideways on
    // the way and may end at an angle. It only rules out having turned round.
    EXPECT_LT(angleBetween(object("/Truck").forward(), Vec3::forward()), 25) << "still facing +Z";
    // The text gives the point's number, the count of points and the ground position as x and z.
    EXPECT_TRUE(said("waypoint 1/1 Back at (4.0, -30.0), backing up")) << story();
}

TEST_F(DriveLineYard, LinesUpWithTheHeadingOfItsPoint) {
    follow("LineUp");
    ASSERT_TRUE(run(120)) << story();
    ASSERT_TRUE(follower_->done()) << story();
    EXPECT_LT(distanceTo("/Lines/LineUp/Bay"), 3) << story();
    // Heading 90 is +X, the direction of Vec3::right(), and heading 0 is +Z. The bound is 3
    // degrees here because the point asks for a heading.
    EXPECT_LT(angleBetween(object("/Truck").forward(), Vec3::right()), 3) << story();
    EXPECT_TRUE(said("waypoint 2/2 Bay at (40.0, 55.0), to line up heading 90")) << story();
    EXPECT_TRUE(said("lined up with Bay")) << story();
}

TEST_F(DriveLineYard, BacksIntoABayLinedUpWithItsHeading) {
    follow("BackIn");
    // Stops as soon as the second point is announced, so the drive forward to Pull is over before
    // the backing is measured.
    ASSERT_TRUE(run(120, [&] { return said("waypoint 2/2"); })) << story();
    EXPECT_LT(distanceTo("/Lines/BackIn/Pull"), 3) << story();
    // Declared after the first leg on purpose: that leg is driven forward and would fail the check
    // below.
    double fastestForward = 0;
    ASSERT_TRUE(run(120, [&] {
        fastestForward = std::max(fastestForward, truck().speed());
        return false;
    })) << story();
    ASSERT_TRUE(follower_->done()) << story();
    EXPECT_LT(fastestForward, 0.3) << story();
    EXPECT_LT(distanceTo("/Lines/BackIn/Bay"), 3) << story();
    EXPECT_LT(angleBetween(object("/Truck").forward(), Vec3::forward()), 3) << story();
    EXPECT_TRUE(said("Bay at (8.0, 25.0), backing up, to line up heading 0")) << story();
}

TEST_F(DriveLineYard, BacksUpAndTriesAgainWhenItArrivesOffTheHeading) {
    // Nothing on the way to the corner gives the truck room to turn onto its heading.
    follow("Retry");
    ASSERT_TRUE(run(180)) << story();
    ASSERT_TRUE(follower_->done()) << story();
    // Shows that the truck really did arrive askew. Without this check a first try that happened
    // to succeed would pass without testing the second one.
    EXPECT_TRUE(said("degrees off the heading of Corner: backing up to line up again")) << story();
    EXPECT_TRUE(said("lined up with Corner")) << story();
    EXPECT_LT(distanceTo("/Lines/Retry/Corner"), 3) << story();
    EXPECT_LT(angleBetween(object("/Truck").forward(), Vec3::right()), 3) << story();
}

TEST_F(DriveLineYard, GivesUpALineUpAfterThreeTries) {
    follow("Hopeless");
    ASSERT_TRUE(run(300)) << story();
    ASSERT_TRUE(follower_->trouble()) << story();
    // rfind with position 0 matches only at the start of the text. The angle in the middle varies
    // from run to run, so the beginning and the end are checked separately.
    EXPECT_EQ(follower_->trouble()->rfind("could not line up with Slot: ", 0), 0u) << *follower_->trouble();
    EXPECT_TRUE(has(*follower_->trouble(), " degrees off after 3 tries")) << *follower_->trouble();
}

// What a coupling marker of a mode 2 level does, played by the test: it takes a truck in that enters it
// lined up within 10 degrees (freezes it and goes away), the coupling button shows 4 s later, and its
// press puts the truck back elsewhere with its cargo, free to go.
struct CouplingMarker final : Component {
    // Negative means that no truck has been taken in yet. Game time does not go below zero, so any
    // real moment differs from it.
    double tookAt = -1;
    void OnTriggerEnter(GameObject& other) override {
        auto* body = other.getComponent<Rigidbody>();
        // A truck more than 10 degrees off is ignored, and so is anything without a body. As this
        // runs on entering only, a crooked truck has to leave and come in again to be taken.
        if (!body || angleBetween(other.forward(), gameObject().forward()) > 10) return;
        // A kinematic body no longer answers to forces, so the truck stands whatever its pedals
        // do. The follower is expected to report this as the game holding the truck still.
        body->isKinematic = true;
        tookAt = engine().time().time;
        gameObject().SetActive(false);
    }
};

TEST_F(DriveLineYard, CouplesAsAMode2LevelAsksAndDrivesOnFromWhereTheTruckIsPutBack) {
    auto& marker = object("/Marker").addComponent<CouplingMarker>();
    follow("Couple");
    bool putBack = false;
    ASSERT_TRUE(run(180, [&] {
        // The check for a negative tookAt is needed: with -1 the sum would be 3, and the button
        // would show 3 s into the game with no truck taken.
        if (marker.tookAt >= 0 && seconds() > marker.tookAt + 4) object("/Canvas/Later").SetActive(true);
        // The press of the button is what sets the truck down again. putBack limits this to one
        // frame, since otherwise the truck would be returned to z 80 before each frame and would
        // never reach Road.
        if (RunnerProbe::Calls > 0 && !putBack) {
            putBack = true;
            object("/Canvas/Later").SetActive(false);
            GameObject& t = object("/Truck");
            t.setPosition({20, 0.2, 80});
            t.setRotation(Quat::euler(0, 0, 0));
            // The position was set directly instead of being driven to, so physics is told of the
            // jump before the body is released to move by itself.
            engine_->physics()->teleported(t);
            t.getComponent<Rigidbody>()->isKinematic = false;
        }
        return false;
    })) << story();
    ASSERT_TRUE(follower_->done()) << story();
    EXPECT_GE(marker.tookAt, 0) << story();
    EXPECT_EQ(RunnerProbe::Calls, 1);
    EXPECT_TRUE(said("reached Joint (Marker), stopping")) << story();
    EXPECT_TRUE(said("lined up with Joint (Marker): it took the truck in")) << story();
    EXPECT_TRUE(said("the game holds the truck still")) << story();
    EXPECT_TRUE(said("the game has put the truck at (20.0, 80.0)")) << story();
    // Road lies 50 m straight ahead of the place where the truck is set down, at the same x of 20.
    // Any detour back to the marker would show up as a sideways error.
    EXPECT_TRUE(said("waypoint 3/3 Road at (20.0, 130.0)")) << story();
    EXPECT_LT(distanceTo("/Lines/Couple/Road"), 3) << story();
    // Straight on from where it was put back, not back past the marker.
    EXPECT_NEAR(truckAt().x, 20, 1.5) << story();
}

TEST_F(DriveLineYard, WaitsAtItsPointForEachButtonAndPressesItOnlyOnceItIsVisibleAndPressable) {
    follow("Wait");
    ASSERT_TRUE(run(60, [&] { return said("waiting at Gate for /Canvas/Later"); })) << story();
    EXPECT_LT(distanceTo("/Lines/Wait/Gate"), 3);
    const Vec3 waiting = truckAt();

    // Hidden: nothing to press; the truck stands.
    run(3);
    // Go, the second button of this point, is on screen already. No press at all therefore also
    // shows that the buttons are taken in their order.
    EXPECT_EQ(RunnerProbe::Calls, 0);
    EXPECT_LT(groundDistance(truckAt(), waiting), 0.2);
    // On screen but not pressable yet: still nothing.
    object("/Canvas/Later").getComponent<Button>()->interactable = false;
    // Shown only after interactable was cleared, so there is no frame in which the button is both
    // visible and pressable.
    object("/Canvas/Later").SetActive(true);
    run(2);
    EXPECT_EQ(RunnerProbe::Calls, 0);
    // Pressable: pressed after the reaction time, through its binding (Add 10).
    object("/Canvas/Later").getComponent<Button>()->interactable = true;
    // The clock starts when the button becomes pressable, not when it became visible 2 s earlier.
    // The reaction time is counted from here.
    const double shown = seconds();
    ASSERT_TRUE(run(2, [&] { return RunnerProbe::Calls > 0; }));
    // A quarter of a second is 15 frames, and the tolerance allows 3 frames either way.
    EXPECT_NEAR(seconds() - shown, 0.25, 0.05);
    EXPECT_EQ(object("/Probe").getComponent<RunnerProbe>()->count, 10);
    // The second button of the point was on screen all along: pressed next, then on to the last point.
    ASSERT_TRUE(run(60)) << story();
    ASSERT_TRUE(follower_->done()) << story();
    EXPECT_EQ(RunnerProbe::Calls, 2);
    // Later added 10 and Go adds 1, so the sum tells which buttons were pressed while Calls tells
    // how often.
    EXPECT_EQ(object("/Probe").getComponent<RunnerProbe>()->count, 11);
    EXPECT_LT(distanceTo("/Lines/Wait/On"), 3) << story();
    EXPECT_TRUE(said("press /Canvas/Later")) << story();
    EXPECT_TRUE(said("press /Canvas/Go")) << story();
}

TEST_F(DriveLineYard, GivesUpOnAButtonThatNeverComes) {
    follow("Never");
    ASSERT_TRUE(run(60)) << story();
    ASSERT_TRUE(follower_->trouble()) << story();
    // The whole text is compared, because the limit of 2 s and the button's path are fixed by the
    // line and nothing in it varies.
    EXPECT_EQ(*follower_->trouble(), "waited 2 s at Gate for /Canvas/Later to be visible and pressable");
    EXPECT_FALSE(follower_->done());
    EXPECT_EQ(RunnerProbe::Calls, 0);
    // In trouble it only brakes.
    run(1);
    EXPECT_TRUE(truck().input.brake);
}

TEST_F(DriveLineYard, PressesTheLineButtonsAsTheyAppearOnceEachTime) {
    follow("Buttons");
    auto* probe = object("/Probe").getComponent<RunnerProbe>();
    // Go is on screen from the start: pressed once, a reaction time later.
    run(0.2);
    // 12 frames have run, fewer than the 15 of the reaction time. The next 12 bring the total to
    // 24, which is past it.
    EXPECT_EQ(probe->count, 0);
    run(0.2);
    EXPECT_EQ(probe->count, 1);
    // It stays on screen: not pressed again. Locked is never pressable, Later is hidden.
    run(3);
    EXPECT_EQ(probe->count, 1);
    // Gone and back: pressed again. Later shows up: pressed as well.
    object("/Canvas/Go").SetActive(false);
    // Frames have to run while Go is hidden, so that the follower meets it gone. Only then does
    // its return count as a new appearance.
    run(0.5);
    object("/Canvas/Go").SetActive(true);
    object("/Canvas/Later").SetActive(true);
    run(1);
    // One for the first press of Go, one for the second and 10 for Later make 12, in three calls.
    EXPECT_EQ(probe->count, 1 + 1 + 10);
    EXPECT_EQ(RunnerProbe::Calls, 3);
    // The truck drove on all the while.
    EXPECT_GT(truckAt().z, 20);
}

TEST_F(DriveLineYard, TellsWhenTheGameTakesTheTruckAwayAndGivesItBack) {
    follow("Buttons");
    run(2);
    auto* body = object("/Truck").getComponent<Rigidbody>();
    body->isKinematic = true;
    // Each change is given a second of frames before the next, so the follower can notice and
    // report it separately.
    run(1);
    body->isKinematic = false;
    run(1);
    // The truck's controls now depend on the Label object: hiding it takes them away and showing
    // it gives them back.
    truck().controlObject = &object("/Canvas/Label");
    object("/Canvas/Label").SetActive(false);
    run(1);
    object("/Canvas/Label").SetActive(true);
    run(1);
    object("/Truck").SetActive(false);
    run(1);
    object("/Truck").SetActive(true);
    run(1);
    const char* told[] = {"the game holds the truck still",
                          "the game lets the truck go",
                          "the game has taken the truck's controls away",
                          "the truck's controls are back",
                          "the truck is gone: the game has hidden it",
                          "the truck is back, at ("};
    std::size_t at = 0;
    // The index only moves forward, so the texts must come in this order, while other steps
    // between them, such as button presses, are skipped. The last text ends at the bracket because
    // the position after it varies.
    for (const char* line : told) {
        while (at < steps_.size() && steps_[at].rfind(line, 0) != 0) ++at;
        ASSERT_LT(at, steps_.size()) << "missing, or out of order: " << line << "\n" << story();
    }
    EXPECT_FALSE(follower_->trouble()) << story();
}

TEST_F(DriveLineYard, APointAtAnObjectThatGoesAwayIsReachedWhenItGoes) {
    follow("Gone");
    ASSERT_TRUE(run(60, [&] { return truckAt().z > 20; }));
    // Like a checkpoint the truck has just collected.
    object("/Crate").SetActive(false);
    // Six frames are enough: the point has to count as reached almost at once, not after a further
    // drive.
    run(0.1);
    EXPECT_TRUE(said("reached Crate")) << story();
    EXPECT_TRUE(said("waypoint 2/2 Beyond")) << story();
    // The truck was just past 20 when the crate went. Being still short of 30 shows that the step
    // was closed by the crate's going.
    EXPECT_LT(truckAt().z, 30);

    ASSERT_TRUE(run(60)) << story();
    EXPECT_TRUE(follower_->done()) << story();
    EXPECT_LT(distanceTo("/Lines/Gone/Beyond"), 3);
}

TEST_F(DriveLineYard, ATruckThatGetsNoCloserIsStuck) {
    // The wall is raised before the line is followed, so it stands in the way from the first
    // frame.
    object("/Wall").SetActive(true);
    follow("Blocked");
    ASSERT_TRUE(run(60)) << story();
    ASSERT_TRUE(follower_->trouble()) << story();
    // Only the start is compared, since the figures after the bracket depend on where the truck
    // came to rest.
    EXPECT_EQ(follower_->trouble()->rfind("no progress toward Behind for 5 s (", 0), 0u)
        << *follower_->trouble();
    EXPECT_LT(truckAt().z, 40);
}

TEST_F(DriveLineYard, DataFaultsAreLoggedOnceAndTheRestOfTheLineIsDriven) {
    follow("Faulty");
    ASSERT_TRUE(run(30)) << story();
    EXPECT_TRUE(follower_->done()) << story();
    // The empty first entry is dropped from the list, so the one point left is the whole line and
    // reaching it completes the drive.
    EXPECT_EQ(follower_->pointCount(), 1u);
    // The count must be exactly 1 although many frames have run, so a fault reported again in each
    // frame would fail here.
    EXPECT_EQ(engine_->log().count(
                  "data fault in DriveLine on /Lines/Faulty: DriveLine.waypoints[0] refers to nothing"),
              1);
    EXPECT_EQ(engine_->log().count("data fault in DriveLine on /Lines/Faulty: DriveLine.buttons[0] "
                                   "(/Canvas/Label) carries no Button"),
              1);
    EXPECT_EQ(
        engine_->log().count(
            "data fault in DriveLine on /Lines/Faulty: DriveLine.cruiseKmh is 0: it drives at 30 instead"),
        1);
    EXPECT_EQ(engine_->log().count(
                  "data fault in DriveLine on /Lines/Faulty: DriveLine.arriveMetres is -1: 3 stands in"),
              1);
    EXPECT_LT(distanceTo("/Lines/Faulty/Only"), 3);
    // At the point: an empty entry and an object without a button are left out, the real button pressed.
    EXPECT_EQ(engine_->log().count("data fault in DriveLine on /Lines/Faulty: DriveLinePoint.press[0] on "
                                   "/Lines/Faulty/Only refers to nothing"),
              1);
    EXPECT_EQ(engine_->log().count("data fault in DriveLine on /Lines/Faulty: DriveLinePoint.press[1] on "
                                   "/Lines/Faulty/Only (/Canvas/Label) carries no Button"),
              1);
    EXPECT_EQ(RunnerProbe::Calls, 1);

    // follow() keeps the old steps, so the story of the faulty line is dropped before the next
    // follower starts.
    steps_.clear();
    follow("Empty");
    // No frame has run yet: a line without points puts the follower in trouble as soon as it is
    // constructed.
    ASSERT_TRUE(follower_->trouble());
    EXPECT_EQ(*follower_->trouble(), "the drive line /Lines/Empty has no waypoints");
}

}  // namespace
}  // namespace engine

/*
 * Checks the manager of a level from its creation to the scene change that ends it. Creation takes
 * the chosen level and truck, the first frame then places the truck and sets up display, controls,
 * banners and sound, and after that button commands, wins and failures change panels, time and
 * progress. The tests write the stored choices before loading, run frames, send commands by name
 * and read the outcome from the scene, the store and the engine's own records. The manager slot
 * and the selected level number are static and outlive a scene, so the tests of reloading look at
 * them as well.
 */
#include <gtest/gtest.h>

#include "mode1/Control.h"
#include "platform/services/ad_service.h"
#include "platform/services/debug_log.h"
#include "platform/services/printable_text.h"
#include "platform/services/vehicle_controls.h"
#include "progress/keys.h"
#include "unit/mode1/fixture.h"

namespace mode1_test {
namespace {

using engine::BannerPosition;
using engine::ControlScheme;
using game::MenuManager;

// The whole record of banner calls at a level start, in order: five positions are hidden and then
// the top one is shown. It is compared as a whole, so an extra, missing or reordered call fails.
const std::vector<std::string> kLevelStartAds = {"HideBanner(Top)",        "HideBanner(BottomRight)",
                                                 "HideBanner(BottomLeft)", "HideBanner(TopLeft)",
                                                 "HideBanner(TopRight)",   "ShowBanner(Top)"};

class GameManagerTest : public Mode1Test {};

TEST_F(GameManagerTest, CreationTakesLevelAndTruckBeforeAnyFirstFrame) {
    store.WriteInt(game::keys::carselection, 1);
    // Planted so that the 1.0 below proves that creation itself sets the time scale.
    engine.setTimeScale(0.3);
    loadLevel(2);

    EXPECT_EQ(game::GameManager::Inst.get(), at("/Manager").getComponent<game::GameManager>());
    EXPECT_EQ(manager().Levelno, 2);
    EXPECT_EQ(manager().Truckno, 1);
    EXPECT_EQ(engine.timeScale(), 1.0);
    EXPECT_TRUE(active("/Env"));
    // The level start waits for the first frame.
    EXPECT_FALSE(active("/Level2"));
    EXPECT_FALSE(active("/Truck1"));
    // The banner calls belong to the first frame too, so creation alone must leave the record
    // empty.
    EXPECT_TRUE(engine.ads().calls().empty());
}

TEST_F(GameManagerTest, FreshInstallationStartsLevelZeroWithTruckZeroOnTheStartingPoint) {
    // Planted like the time scale below, so that the first frame has something to undo.
    engine.setAudioPaused(true);
    loadLevel(0);
    engine.setTimeScale(0.5);  // the first frame sets it back
    engine.runFrame();

    EXPECT_TRUE(active("/Level0"));
    EXPECT_FALSE(active("/Level1"));
    EXPECT_FALSE(active("/Level2"));
    EXPECT_TRUE(active("/Truck0"));
    EXPECT_FALSE(active("/Truck1"));
    const engine::GameObject& truck = at("/Truck0");
    const engine::Vec3 expected = startingPointPosition(0);
    EXPECT_NEAR(distance(truck.localPosition(), expected), 0, 1e-9);
    // Compared as the angle between the two rotations, since different numbers can describe the
    // same turn.
    EXPECT_NEAR(engine::angleBetween(truck.localRotation(), engine::Quat::euler(startingPointEuler(0))), 0,
                1e-6);
    EXPECT_TRUE(active("/UI/TimeCounter"));
    // No control choice is stored here, and that counts as the touch screen.
    EXPECT_EQ(engine.vehicleControls().scheme(), ControlScheme::TouchScreen);
    EXPECT_EQ(component<engine::Text>("/UI/Score").text, "0");
    EXPECT_EQ(engine.ads().calls(), kLevelStartAds);
    EXPECT_TRUE(engine.ads().bannerShown(BannerPosition::Top));
    EXPECT_FALSE(engine.audioPaused());
    EXPECT_EQ(engine.timeScale(), 1.0);
    EXPECT_TRUE(faults().empty()) << faults().front();
}

TEST_F(GameManagerTest, StoredTruckAndLevelArePlacedOnThatLevelsOwnStartingPoint) {
    store.WriteInt(game::keys::carselection, 1);
    startLevel(2);

    EXPECT_TRUE(active("/Truck1"));
    EXPECT_FALSE(active("/Truck0"));
    // Compared with level 2's own point; the position of another level's starting point would not
    // do.
    EXPECT_NEAR(distance(at("/Truck1").localPosition(), startingPointPosition(2)), 0, 1e-9);
    EXPECT_NEAR(
        engine::angleBetween(at("/Truck1").localRotation(), engine::Quat::euler(startingPointEuler(2))), 0,
        1e-6);
}

TEST_F(GameManagerTest, StoredControlKeyPicksTheControlScheme) {
    struct Case {
        bool stored;
        int value;
        ControlScheme before;
        ControlScheme after;
    };
    // 1 picks the wheel, and 0 or an absent key the touch screen. The values 7 and -1 leave the
    // scheme as it was, which is why 7 is tried from two different schemes.
    const Case cases[] = {
        {true, 1, ControlScheme::TouchScreen, ControlScheme::SteeringWheel},
        {true, 0, ControlScheme::SteeringWheel, ControlScheme::TouchScreen},
        {false, 0, ControlScheme::SteeringWheel, ControlScheme::TouchScreen},
        {true, 7, ControlScheme::TouchScreen, ControlScheme::TouchScreen},
        {true, 7, ControlScheme::SteeringWheel, ControlScheme::SteeringWheel},
        {true, -1, ControlScheme::None, ControlScheme::None},
    };
    for (const Case& c : cases) {
        // Each case has a store of its own, because the absent key can only be tried in a store
        // that never held it.
        engine::MemoryStore fresh;
        Mode1Library lib;
        // Declared after the store and the library it is given, so it is destroyed before them.
        engine::Engine eng(fresh, lib);
        eng.setPhysicsFactory({});
        if (c.stored) fresh.WriteInt(game::keys::Control, c.value);
        // Set before the scene loads, so the check at the end can tell a scheme that was written
        // from one that was left alone.
        eng.vehicleControls().SetControlScheme(c.before);
        ASSERT_FALSE(eng.loadSceneNow(kLevelScene));
        eng.runFrame();
        EXPECT_EQ(eng.vehicleControls().scheme(), c.after)
            << "Control " << (c.stored ? std::to_string(c.value) : "absent") << ", before "
            << engine::toString(c.before);
    }
}

TEST_F(GameManagerTest, PointsDisplayFollowsTheStoreEveryFrame) {
    store.WriteInt(game::keys::score, 40);
    startLevel(0);
    EXPECT_EQ(component<engine::Text>("/UI/Score").text, "40");
    // Written straight to the store, with no award involved, so the display can learn of it only
    // by reading the store again.
    store.WriteInt(game::keys::score, 1234);
    engine.runFrame();
    // Shown as plain digits, without a thousands separator.
    EXPECT_EQ(component<engine::Text>("/UI/Score").text, "1234");
    store.WriteInt(game::keys::score2, 99);  // mode 2 points are not shown here
    engine.runFrame();
    EXPECT_EQ(component<engine::Text>("/UI/Score").text, "1234");
}

TEST_F(GameManagerTest, ReloadedSceneHandsTheSlotToItsNewManager) {
    startLevel(0);
    // A weak handle, so that the test sees the old manager go and does not keep it alive.
    std::weak_ptr<engine::Component> first = manager().weak_from_this();
    command("Restart");
    engine.runFrame();
    // One build for the start and one for the restart; without the second, the checks below would
    // look at the old scene.
    ASSERT_EQ(library.levelSceneBuilds, 2);
    EXPECT_TRUE(first.expired());
    // A new manager leaves a filled slot alone, as the next test shows, so the old one must have
    // given it up by the time this one is created.
    EXPECT_EQ(game::GameManager::Inst.get(), at("/Manager").getComponent<game::GameManager>());
}

TEST_F(GameManagerTest, SecondLiveManagerLeavesTheSlotAlone) {
    startLevel(0);
    game::GameManager* registered = game::GameManager::Inst.get();
    // A second manager created while the first one lives (added at run time, so its creation runs now).
    engine::GameObject& extra = engine.activeScene()->createRoot("SecondManager", false);
    auto& second = extra.addComponent<game::GameManager>();
    // Filled in while the object is still switched off, before SetActive sets the manager going.
    second.Env = &at("/Env");
    extra.SetActive(true);
    EXPECT_EQ(game::GameManager::Inst.get(), registered);
}

TEST_F(GameManagerTest, PauseSlowsTimeHidesTheCountdownAndLeavesSoundAndAdsAlone) {
    startLevel(0);
    // Drops the calls of the level start, so the empty record below speaks for the pause alone.
    engine.ads().clearRecord();
    command("Pause");
    EXPECT_TRUE(active("/UI/PausePanel"));
    EXPECT_FALSE(active("/UI/TimeCounter"));
    // Slowed and not stopped: a second of real time still moves the game on by 0.002 s, so waits
    // that are under way go on very slowly.
    EXPECT_DOUBLE_EQ(engine.timeScale(), 0.002);
    EXPECT_FALSE(engine.audioPaused());
    EXPECT_TRUE(engine.ads().calls().empty());
}

TEST_F(GameManagerTest, ResumeRestoresPlayAndTheTopBannerWithOrWithoutAPause) {
    for (bool pausedFirst : {true, false}) {
        SCOPED_TRACE(pausedFirst ? "after Pause" : "without Pause");
        startLevel(0);
        if (pausedFirst) command("Pause");
        engine.ads().HideBanner(BannerPosition::Top);  // as a result panel would have left it
        engine.ads().clearRecord();
        command("Resume");
        EXPECT_FALSE(active("/UI/PausePanel"));
        EXPECT_TRUE(active("/UI/TimeCounter"));
        EXPECT_EQ(engine.timeScale(), 1.0);
        // The top banner is hidden before it is shown, so both calls are recorded even though it
        // was already down.
        EXPECT_EQ(engine.ads().calls(), (std::vector<std::string>{"HideBanner(Top)", "ShowBanner(Top)"}));
        EXPECT_TRUE(engine.ads().bannerShown(BannerPosition::Top));
    }
}

TEST_F(GameManagerTest, SkipHidesTheInstructions) {
    startLevel(0);
    command("Skip");
    EXPECT_FALSE(active("/UI/InstructionPanel"));
}

TEST_F(GameManagerTest, MenuLoadsTheMenuAtTheEndOfTheFrame) {
    startLevel(1);
    command("Menu");
    // The command merely asks for the menu; the level scene stays active until the frame has
    // ended.
    EXPECT_EQ(engine.activeSceneIndex(), kLevelScene);
    engine.runFrame();
    EXPECT_EQ(engine.activeSceneIndex(), kMenuScene);
    // Leaving for the menu keeps the selected level as it was.
    EXPECT_EQ(MenuManager::LevelSelectionNo, 1);
}

TEST_F(GameManagerTest, RestartStartsTheSameLevelAgain) {
    startLevel(1);
    command("Restart");
    engine.runFrame();
    EXPECT_EQ(library.levelSceneBuilds, 2);
    // The first frame ended with the reload; this one is the new manager's first and starts the
    // level.
    engine.runFrame();
    EXPECT_EQ(MenuManager::LevelSelectionNo, 1);
    EXPECT_EQ(manager().Levelno, 1);
    EXPECT_TRUE(active("/Level1"));
}

TEST_F(GameManagerTest, NextStartsTheFollowingLevelWonOrNot) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won ? "after a win" : "without a win");
        // The test goes round twice with the same library, so the count starts again for each
        // round.
        library.levelSceneBuilds = 0;
        startLevel(0);
        if (won) manager().Win();
        // Read after the win, which may raise it, so the comparison at the end shows what Next
        // does by itself.
        const int unlocked = store.ReadInt(game::keys::LevelsUnlocked);
        command("Next");
        engine.runFrame();
        engine.runFrame();
        EXPECT_EQ(library.levelSceneBuilds, 2);
        EXPECT_EQ(MenuManager::LevelSelectionNo, 1);
        EXPECT_EQ(manager().Levelno, 1);
        EXPECT_TRUE(active("/Level1"));
        EXPECT_FALSE(active("/Level0"));
        // Going on to the next level unlocks nothing; that is left to Win.
        EXPECT_EQ(store.ReadInt(game::keys::LevelsUnlocked), unlocked);
    }
}

TEST_F(GameManagerTest, NextOnTheLastLevelGoesToTheMenuAndKeepsTheLevelNumber) {
    startLevel(2);
    command("Next");
    engine.runFrame();
    EXPECT_EQ(engine.activeSceneIndex(), kMenuScene);
    // The scene has three levels, 0 to 2, so the number must stay at 2 and not move on to a level
    // 3 that does not exist.
    EXPECT_EQ(MenuManager::LevelSelectionNo, 2);
    // Still the single build of the start: the level scene was not loaded again on the way to the
    // menu.
    EXPECT_EQ(library.levelSceneBuilds, 1);
}

// ...beyond one data fault in the log, which names the string, once however often it is sent.
TEST_F(GameManagerTest, CommandsOutsideTheListDoNothing) {
    // Near misses of real commands, by letter case or a stray space, then the empty string and two
    // words that are not commands, one of them the name of a method of the manager.
    for (const char* btn : {"menu", "pause", "RESUME", "", " Pause", "Pause ", "Quit", "Win"}) {
        SCOPED_TRACE(std::string("\"") + btn + "\"");
        startLevel(0);
        engine.ads().clearRecord();
        // Cleared after the start, so that the single line expected below can come only from the
        // commands.
        engine.log().clear();
        const int builds = library.levelSceneBuilds;
        command(btn);
        // Sent a second time to show that the same fault is not logged again.
        command(btn);
        engine.runFrame();
        EXPECT_EQ(engine.activeSceneIndex(), kLevelScene);
        EXPECT_EQ(library.levelSceneBuilds, builds);
        EXPECT_EQ(engine.timeScale(), 1.0);
        EXPECT_FALSE(active("/UI/PausePanel"));
        EXPECT_TRUE(active("/UI/TimeCounter"));
        EXPECT_TRUE(active("/UI/InstructionPanel"));
        EXPECT_FALSE(active("/UI/WinPanel"));
        EXPECT_TRUE(engine.ads().calls().empty());
        // An assertion that stops the test, because the next check reads the first line.
        ASSERT_EQ(engine.log().lines().size(), 1u);
        EXPECT_EQ(engine.log().lines()[0],
                  engine::printable("data fault in GameManager.GamePlayFunc on /Manager: unknown command \"" +
                                    std::string(btn) + "\" from test button, ignored"));
        EXPECT_EQ(MenuManager::LevelSelectionNo, 0);
    }
}

TEST_F(GameManagerTest, WinAppliesTheUnlockRule) {
    struct Case {
        int unlockedBefore;
        int level;
        int unlockedAfter;
    };
    // The number rises by one when the level won equals it: 0 at level 0 gives 1, and 2 at level 2
    // gives 3. Winning a lower level (2 at level 0 or 1) or a higher one (1 at level 2) leaves it
    // as it was.
    const Case cases[] = {{0, 0, 1}, {2, 0, 2}, {2, 1, 2}, {2, 2, 3}, {1, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("LevelsUnlocked " + std::to_string(c.unlockedBefore) + ", level " +
                     std::to_string(c.level));
        // Written anew for each case, since the win of the case before may have changed it.
        store.WriteInt(game::keys::LevelsUnlocked, c.unlockedBefore);
        startLevel(c.level);
        manager().Win();
        EXPECT_EQ(store.ReadInt(game::keys::LevelsUnlocked), c.unlockedAfter);
    }
}

TEST_F(GameManagerTest, WinShowsItsPanelPausesSoundAndKeepsTheLevelRunning) {
    store.WriteInt(game::keys::score, 20);
    startLevel(0);
    // The log is compared whole below, so anything written by the level start must go first.
    engine.log().clear();
    manager().Win();
    EXPECT_TRUE(engine.audioPaused());
    EXPECT_TRUE(active("/UI/WinPanel"));
    EXPECT_FALSE(active("/UI/TimeCounter"));
    EXPECT_EQ(engine.log().lines(), std::vector<std::string>{"Win"});
    // Unlike Pause, a win leaves time at full speed.
    EXPECT_EQ(engine.timeScale(), 1.0);
    EXPECT_EQ(store.ReadInt(game::keys::score), 20);  // a win pays nothing
}

TEST_F(GameManagerTest, RepeatedWinUnlocksOnceButShowsAndLogsEachTime) {
    startLevel(0);
    manager().Win();
    manager().Win();
    // The first win raised the number from 0 to 1, so level 0 no longer equals it and the second
    // win adds nothing.
    EXPECT_EQ(store.ReadInt(game::keys::LevelsUnlocked), 1);
    EXPECT_EQ(logged("Win"), 2);
    EXPECT_TRUE(active("/UI/WinPanel"));
}

TEST_F(GameManagerTest, FailedAfterWinShowsBothPanels) {
    startLevel(0);
    manager().Win();
    manager().Failed();
    // Failing does not close the panel of the win before it, so both stay open.
    EXPECT_TRUE(active("/UI/WinPanel"));
    EXPECT_TRUE(active("/UI/FailedPanel"));
    EXPECT_TRUE(engine.audioPaused());
    EXPECT_FALSE(active("/UI/TimeCounter"));
    EXPECT_EQ(logged("Failed"), 1);
    EXPECT_EQ(engine.timeScale(), 1.0);
    // The unlock that the win earned is kept after the failure.
    EXPECT_EQ(store.ReadInt(game::keys::LevelsUnlocked), 1);
}

TEST_F(GameManagerTest, OffbuttonHidesTheEngineButtonHalfASecondLaterOncePerPress) {
    startLevel(0);
    // Goes through the engine by component and operation name, and not by a direct call, so the
    // name lookup is covered too. The assertion may stand in this lambda because the lambda
    // returns nothing.
    auto press = [&] {
        ASSERT_FALSE(engine.invokeOperation(&at("/Manager"), "GameManager", "offbutton", {}, "test button"));
    };
    mark();
    press();
    runToMark(0.25);
    press();  // its own sequence: due at 0.75
    // One frame before the first press is due, at 0 + 0.5 s.
    runToMark(0.5 - 1.0 / 60);
    EXPECT_TRUE(active("/UI/EngineStartButtonOFF"));
    runToMark(0.5);
    EXPECT_FALSE(active("/UI/EngineStartButtonOFF"));
    // Switched on again by hand, so that the hiding due to the second press, at 0.25 + 0.5 = 0.75
    // s, can be told from that of the first.
    at("/UI/EngineStartButtonOFF").SetActive(true);
    runToMark(0.75);
    EXPECT_FALSE(active("/UI/EngineStartButtonOFF"));
}

TEST_F(GameManagerTest, OffbuttonWaitStretchesWhilePaused) {
    startLevel(0);
    command("Pause");
    manager().offbutton();
    // 0.5 s of game time at 0.002 is 250 s of real time.
    for (int i = 0; i < 249; ++i) engine.runFrame(1.0);
    // 249 s at 0.002 make 0.498 s of game time, so the wait of 0.5 s is not over.
    EXPECT_TRUE(active("/UI/EngineStartButtonOFF"));
    engine.runFrame(1.0);
    // A spare frame, 251 x 0.002 = 0.502 s, in case rounding leaves the sum just under 0.5.
    engine.runFrame(1.0);
    EXPECT_FALSE(active("/UI/EngineStartButtonOFF"));
}

TEST_F(GameManagerTest, HornPlaysEachPress) {
    startLevel(0);
    manager().HornSound();
    manager().HornSound();
    // No frame is run between the two presses, so the second must count without waiting for the
    // first sound to end.
    EXPECT_EQ(component<engine::AudioSource>("/Horn").plays(), 2);
}

TEST_F(GameManagerTest, LevelWithoutStartingPointIsReportedAndLeavesTheTruckUnplaced) {
    loadLevel(0);
    // Done between loading and the first frame, because the manager looks for the starting point
    // on that frame.
    at("/Level0/StartingPoint").setTag("Untagged");
    engine.runFrame();
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_NE(faults()[0].find("StartingPoint"), std::string::npos) << faults()[0];
    // The truck is not switched on either, so it never appears at a place that was not meant for
    // it.
    EXPECT_FALSE(active("/Truck0"));
}

TEST_F(GameManagerTest, LevelNumberOutsideTheListIsReportedNotACrash) {
    // The valid numbers are 0 to 2; the load itself goes through, and the fault comes with the
    // level start.
    loadLevel(7);
    engine.runFrame();
    ASSERT_EQ(faults().size(), 1u);
    // The message must name the list, the entry asked for and the size, which is enough to find
    // the wrong number in the scene's data.
    EXPECT_NE(faults()[0].find("GameManager.Levels has no entry 7 (it has 3)"), std::string::npos)
        << faults()[0];
}

}  // namespace
}  // namespace mode1_test

/*
 * Tests the mode 2 level manager from scene creation to win, failure and reload. The tests put
 * choices into the store, load a level and then call the manager's methods directly, as the
 * level's buttons would. Results are read from the time scale, the audio pause, the active panels,
 * the store, the log and the recorded ad calls. Creation and first frame are separate stages:
 * loading alone reads the level and truck numbers, and the first frame places the truck and shows
 * the level. Store, log and engine last for a whole test, so tests that loop over cases must allow
 * for what earlier passes left behind.
 */
#include <gtest/gtest.h>

#include "platform/services/ad_service.h"
#include "platform/services/vehicle_controls.h"
#include "progress/keys.h"
#include "unit/mode2/fixture.h"

namespace mode2_test {
namespace {

using engine::BannerPosition;
using engine::ControlScheme;
using game::menumanager2;

class GameManager2Test : public Mode2Test {};

TEST_F(GameManager2Test, CreationPausesTheAudioAndTakesLevelAndTruckBeforeAnyFirstFrame) {
    store.WriteInt(game::keys::carselection2, 1);
    // The time scale and audio pause are set to the opposite of what creation should leave, so the
    // checks cannot pass on values that were already there.
    engine.setTimeScale(0.3);
    engine.setAudioPaused(false);
    loadLevel(2);

    EXPECT_EQ(game::GameManager2::Insts.get(), at("/Manager").getComponent<game::GameManager2>());
    EXPECT_EQ(engine.timeScale(), 1.0);
    EXPECT_TRUE(engine.audioPaused());
    EXPECT_TRUE(active("/Env"));
    EXPECT_EQ(manager().Levelno2, 2);
    EXPECT_EQ(manager().Truckno2, 1);
    // The level number is known by now, but the level's root is only activated in the first frame.
    EXPECT_FALSE(active("/Level2"));
    EXPECT_TRUE(engine.ads().calls().empty());
}

TEST_F(GameManager2Test, FirstFrameCopiesTheStartingPointsLocalValuesAndLeavesTheAudioPaused) {
    store.WriteInt(game::keys::carselection2, 1);
    loadLevel(2);
    engine.setTimeScale(0.5);  // the first frame leaves the time scale alone
    engine.runFrame();

    EXPECT_TRUE(active("/Level2"));
    EXPECT_FALSE(active("/Level0"));
    EXPECT_TRUE(active("/Truck1"));
    EXPECT_FALSE(active("/Truck0"));
    // The truck (a root) takes the starting point's local values though the level root is moved and turned.
    const engine::GameObject& start = at("/Level2/StartingPoint");
    EXPECT_NEAR(distance(at("/Truck1").localPosition(), start.localPosition()), 0, 1e-9);
    EXPECT_NEAR(engine::angleBetween(at("/Truck1").localRotation(), start.localRotation()), 0, 1e-6);
    // Requires the world positions to differ. Were the level root not moved, a copy of world
    // values would pass the two checks above as well.
    EXPECT_GT(distance(at("/Truck1").position(), start.position()), 1);
    EXPECT_TRUE(active("/UI/TimeCounter"));
    EXPECT_TRUE(engine.audioPaused());
    EXPECT_EQ(engine.timeScale(), 0.5);
    EXPECT_EQ(engine.vehicleControls().scheme(), ControlScheme::TouchScreen);
    // The whole list is compared in order: all five positions are hidden before the top banner is
    // shown.
    const std::vector<std::string> levelStartAds = {"HideBanner(Top)",        "HideBanner(BottomRight)",
                                                    "HideBanner(BottomLeft)", "HideBanner(TopLeft)",
                                                    "HideBanner(TopRight)",   "ShowBanner(Top)"};
    EXPECT_EQ(engine.ads().calls(), levelStartAds);
    EXPECT_TRUE(faults().empty()) << faults().front();
}

TEST_F(GameManager2Test, StoredControl2PicksTheControlScheme) {
    struct Case {
        bool stored;
        int value;
        ControlScheme after;
    };
    // 1 picks the steering wheel, 0 and a missing key both pick touch, and 2 matches neither and
    // ends with no scheme.
    const Case cases[] = {{true, 1, ControlScheme::SteeringWheel},
                          {true, 0, ControlScheme::TouchScreen},
                          {false, 0, ControlScheme::TouchScreen},
                          {true, 2, ControlScheme::None}};
    for (const Case& c : cases) {
        // Each case has its own store and engine, because the missing-key case needs a store
        // without Control2 and the scheme of an earlier case must not carry over. The engine is
        // declared last, so it is destroyed before the store and library it was given.
        engine::MemoryStore fresh;
        Mode2Library lib;
        engine::Engine eng(fresh, lib);
        eng.setPhysicsFactory({});
        if (c.stored) fresh.WriteInt(game::keys::Control2, c.value);
        fresh.WriteInt(game::keys::Control, 1);  // mode 1's choice is not read
        ASSERT_FALSE(eng.loadSceneNow(kLevelScene));
        eng.runFrame();
        EXPECT_EQ(eng.vehicleControls().scheme(), c.after) << "Control2 " << c.value;
    }
}

TEST_F(GameManager2Test, StoredTruckIndexOutsideTheTruckListPlaysTheFirstTruck) {
    // 2 is the first index past Truck0 and Truck1, 99 is far outside, and -1 lies below the range.
    for (int stored : {2, 99, -1}) {
        SCOPED_TRACE(stored);
        store.WriteInt(game::keys::carselection2, stored);
        // Drops the fault line of the previous pass, since the full list of faults must be exactly
        // the one line expected.
        engine.log().clear();
        startLevel(0);
        EXPECT_EQ(manager().Truckno2, 0);
        EXPECT_TRUE(active("/Truck0"));
        EXPECT_EQ(store.ReadInt(game::keys::carselection2), stored) << "the stored choice is kept";
        const std::vector<std::string> expected{
            "data fault in GameManager2.Awake on /Manager: stored carselection2 " + std::to_string(stored) +
            " is no truck of the level; playing truck 0"};
        EXPECT_EQ(faults(), expected);
    }
}

TEST_F(GameManager2Test, PauseAndResumeSwitchTheAudioPauseTimeScaleAndCountdown) {
    startLevel(0);
    // Forgets the banner calls of the level start, so the lists below hold only what Pause and
    // Resume cause.
    engine.ads().clearRecord();
    manager().GamePlayFunc2("Pause");
    EXPECT_TRUE(active("/UI/PausePanel"));
    EXPECT_FALSE(active("/UI/TimeCounter"));
    // Pause slows the game and does not stop it: a real second still advances game time by 2 ms.
    // Win and Failed set exactly 0.
    EXPECT_EQ(engine.timeScale(), 0.002);
    EXPECT_TRUE(engine.audioPaused());
    EXPECT_TRUE(engine.ads().calls().empty());
    manager().GamePlayFunc2("Resume");
    EXPECT_FALSE(active("/UI/PausePanel"));
    EXPECT_TRUE(active("/UI/TimeCounter"));
    EXPECT_EQ(engine.timeScale(), 1.0);
    EXPECT_FALSE(engine.audioPaused());
    EXPECT_EQ(engine.ads().calls(), (std::vector<std::string>{"HideBanner(Top)", "ShowBanner(Top)"}));
}

// The pause takes the sound away from everyone; "Resume" gives it back only to a player whose stored
// choice is sound on: "mute" 1 silences, anything else (absent, 0, 5) is sound on.
TEST_F(GameManager2Test, ResumeRestoresTheStoredSoundChoice) {
    struct Case {
        bool stored;
        int mute;
        bool pausedAfterResume;
    };
    // The missing-key case must come first. The store is kept between passes, so after the second
    // case the key exists for good.
    for (const Case& c :
         {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 5, false}}) {
        SCOPED_TRACE(c.stored ? "mute " + std::to_string(c.mute) : std::string("mute absent"));
        if (c.stored) store.WriteInt(game::keys::mute, c.mute);
        startLevel(0);
        manager().GamePlayFunc2("Pause");
        EXPECT_TRUE(engine.audioPaused());
        manager().GamePlayFunc2("Resume");
        EXPECT_EQ(engine.audioPaused(), c.pausedAfterResume);
        EXPECT_EQ(engine.timeScale(), 1.0);
        // The stored choice is read, never written.
        EXPECT_EQ(store.KeyExists(game::keys::mute), c.stored);
    }
}

TEST_F(GameManager2Test, CommandsAreComparedExactly) {
    startLevel(0);
    // Near misses by case, by added spaces or a line break, and the empty text.
    for (const char* btn : {"pause", "Pause ", " Pause", "PAUSE", "skip", "menu", "next", "", "Resume\n"})
        manager().GamePlayFunc2(btn);
    engine.runFrame();
    // The checks from here on cover a visible effect of each real command: no scene change, no
    // rebuild, no pause, audio still paused as at the start, and the instructions still open.
    EXPECT_EQ(engine.activeSceneIndex(), kLevelScene);
    EXPECT_EQ(library.levelSceneBuilds, 1);
    EXPECT_EQ(engine.timeScale(), 1.0);
    EXPECT_TRUE(engine.audioPaused());
    EXPECT_TRUE(active("/UI/InstructionPanel"));
    // The exact spelling does work, which shows that the silence above came from the text and not
    // from a manager that ignores everything.
    manager().GamePlayFunc2("Skip");
    EXPECT_FALSE(active("/UI/InstructionPanel"));
}

TEST_F(GameManager2Test, NextRaisesTheLevelNumberAndOnTheLastLevelGoesToTheMenu) {
    startLevel(1);
    manager().GamePlayFunc2("Next");
    // This frame carries out the requested scene load. The new manager has its own first frame in
    // the next one, so Level2 is checked only after that.
    engine.runFrame();
    EXPECT_EQ(menumanager2::LevelSelectionNo2, 2);
    EXPECT_EQ(engine.activeSceneIndex(), kLevelScene);
    engine.runFrame();
    EXPECT_TRUE(active("/Level2"));
    manager().GamePlayFunc2("Next");
    engine.runFrame();
    EXPECT_EQ(engine.activeSceneIndex(), kMenuScene);
    // On the last level the number stays at 2 and does not move on to a level that does not exist.
    EXPECT_EQ(menumanager2::LevelSelectionNo2, 2);
}

TEST_F(GameManager2Test, RestartKeepsTheLevelAndMenuLoadsTheMenu) {
    startLevel(1);
    manager().GamePlayFunc2("Restart");
    engine.runFrame();
    // One build for the first load and one for the restart.
    EXPECT_EQ(library.levelSceneBuilds, 2);
    engine.runFrame();
    EXPECT_TRUE(active("/Level1"));
    manager().GamePlayFunc2("Menu");
    engine.runFrame();
    EXPECT_EQ(engine.activeSceneIndex(), kMenuScene);
}

TEST_F(GameManager2Test, WinFreezesTheGameUnlocksFromTheHighestOpenLevelAndShowsThePanel) {
    struct Case {
        int level, unlocked, after;
    };
    // The unlock moves up by one only when the level played equals the stored number. 2 with 2
    // gives 3; replaying 2 with 5 open keeps 5; winning 1 with only 0 open keeps 0.
    for (const Case& c : {Case{2, 2, 3}, Case{2, 5, 5}, Case{0, 0, 1}, Case{1, 0, 0}}) {
        store.WriteInt(game::keys::LevelsUnlocked2, c.unlocked);
        startLevel(c.level);
        manager().Win();
        EXPECT_EQ(store.ReadInt(game::keys::LevelsUnlocked2), c.after) << "level " << c.level;
        EXPECT_EQ(engine.timeScale(), 0.0);
        EXPECT_TRUE(engine.audioPaused());
        EXPECT_TRUE(active("/UI/WinPanel"));
        EXPECT_FALSE(active("/UI/TimeCounter"));
    }
    // The log runs through all four passes, one line per win.
    EXPECT_EQ(logged("Win"), 4);
    // Mode 1 keeps its unlocks under a key of its own, which a mode 2 win must not touch.
    EXPECT_EQ(store.ReadInt(game::keys::LevelsUnlocked), 0);
}

TEST_F(GameManager2Test, FailedFreezesTheGameAndAFailureAfterAWinShowsBothPanels) {
    startLevel(0);
    // A level starts with its audio paused. Resuming first makes the check below prove that Failed
    // paused it.
    manager().GamePlayFunc2("Resume");
    manager().Failed();
    EXPECT_TRUE(engine.audioPaused());
    EXPECT_EQ(engine.timeScale(), 0.0);
    EXPECT_TRUE(active("/UI/FailedPanel"));
    EXPECT_FALSE(active("/UI/TimeCounter"));
    // Win does not look at whether the level has already failed: it opens its own panel and leaves
    // the failed one open.
    manager().Win();
    EXPECT_TRUE(active("/UI/WinPanel"));
    EXPECT_TRUE(active("/UI/FailedPanel"));
    EXPECT_EQ(logged("Failed"), 1);
    EXPECT_EQ(logged("Win"), 1);
}

TEST_F(GameManager2Test, WinButtonRaisesTheRunningPointsBeforePayingThem) {
    store.WriteInt(game::keys::score2, 40);
    store.WriteInt(game::keys::score, 5);
    startLevel(0);
    // Shown first, so that finding it hidden afterwards is the work of winbutton.
    at("/UI/WinButtons").SetActive(true);
    manager().winbutton();
    EXPECT_EQ(manager().score2, 100);
    EXPECT_EQ(store.ReadInt(game::keys::score2), 140);
    EXPECT_FALSE(active("/UI/WinButtons"));
    EXPECT_TRUE(active("/UI/WinPanel"));
    // Each press adds 100 to the running points and then pays the whole running sum into the
    // store. The first pays 100 (40 to 140), the second 200 (140 to 340).
    manager().winbutton();
    EXPECT_EQ(manager().score2, 200);
    EXPECT_EQ(store.ReadInt(game::keys::score2), 340);
    EXPECT_EQ(store.ReadInt(game::keys::score), 5);
    EXPECT_EQ(logged("Win"), 2);
    // The score label is read after a frame, and shows the stored total of 340 rather than the
    // running 200.
    engine.runFrame();
    EXPECT_EQ(component<engine::Text>("/UI/Score").text, "340");
}

TEST_F(GameManager2Test, EngineStartButtonsAndCancel) {
    startLevel(0);
    manager().FirstOKButtton();
    EXPECT_TRUE(active("/UI/EngineStart"));
    EXPECT_FALSE(active("/UI/PickOK"));
    manager().enginebtnoff();
    EXPECT_FALSE(active("/UI/EngineStart"));
    EXPECT_TRUE(active("/UI/DriveButtons"));
    for (const char* exhaust : {"/UI/Exhaust1", "/UI/Exhaust2", "/UI/Exhaust3"}) EXPECT_TRUE(active(exhaust));
    // Switched off by hand, because enginebtnoff has just shown the buttons and CANCEL could
    // otherwise not be seen to do so.
    at("/UI/DriveButtons").SetActive(false);
    manager().CANCEL();
    EXPECT_FALSE(active("/UI/Cancel"));
    EXPECT_TRUE(active("/UI/DriveButtons"));
}

TEST_F(GameManager2Test, HornPlaysFromItsStartOnEachPress) {
    startLevel(0);
    manager().HornSound();
    manager().HornSound();
    // The second press counts as a new play although no frame has passed since the first.
    EXPECT_EQ(component<engine::AudioSource>("/Manager/Horn").plays(), 2);
}

TEST_F(GameManager2Test, ReloadedSceneHandsEverySlotToItsNewScripts) {
    startLevel(0);
    // A weak pointer does not keep the old manager alive, so its expiry shows that the reload
    // really destroyed it.
    std::weak_ptr<engine::Component> first = manager().weak_from_this();
    manager().GamePlayFunc2("Restart");
    engine.runFrame();
    engine.runFrame();
    EXPECT_TRUE(first.expired());
    // Both slots must now name the scripts of the new scene. One still empty or tied to the old
    // scene would break every script that reaches the manager or truck through it.
    EXPECT_EQ(game::GameManager2::Insts.get(), at("/Manager").getComponent<game::GameManager2>());
    EXPECT_EQ(game::TRUCKcONTROL::instTruckControl.get(), &handler(0));
}

}  // namespace
}  // namespace mode2_test

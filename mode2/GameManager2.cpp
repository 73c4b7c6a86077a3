#include "mode2/GameManager2.h"

#include "frontend/menumanager2.h"
#include "frontend/scene_numbers.h"
#include "mode2/TRUCKcONTROL.h"
#include "mode2/timers.h"
#include "platform/components/animator.h"
#include "platform/core/data_fault.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "platform/services/ad_service.h"
#include "platform/services/debug_log.h"
#include "platform/services/vehicle_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "play/level_start.h"
#include "play/pause.h"
#include "play/truck_choice.h"
#include "play/vibration.h"
#include "progress/keys.h"
#include "progress/progress_rules.h"

namespace game {

REGISTER_CLASS(GameManager2) {
    c.field("Levels2", &GameManager2::Levels2)
        .field("Trucks2", &GameManager2::Trucks2)
        .field("Env2", &GameManager2::Env2)
        .field("Win_Panel2", &GameManager2::Win_Panel2)
        .field("Failed_Panel2", &GameManager2::Failed_Panel2)
        .field("PausePanal2", &GameManager2::PausePanal2)
        .field("InstructionPanal2", &GameManager2::InstructionPanal2)
        .field("scroeText", &GameManager2::scroeText)
        .field("exhast", &GameManager2::exhast)
        .field("exhast2", &GameManager2::exhast2)
        .field("exhast3", &GameManager2::exhast3)
        .field("EngineStartButtonOFF", &GameManager2::EngineStartButtonOFF)
        .field("pickOKButton", &GameManager2::pickOKButton)
        .field("DriveButtons", &GameManager2::DriveButtons)
        .field("CANCELBUTTON", &GameManager2::CANCELBUTTON)
        .field("trallerbutonon", &GameManager2::trallerbutonon)
        .field("trallerattachedbtnon", &GameManager2::trallerattachedbtnon)
        .field("winbutttons", &GameManager2::winbutttons)
        .field("reverbtns", &GameManager2::reverbtns)
        .field("reversegareon", &GameManager2::reversegareon)
        .field("Levelno2", &GameManager2::Levelno2)
        .field("Truckno2", &GameManager2::Truckno2)
        .field("MyText2", &GameManager2::MyText2)
        .field("score2", &GameManager2::score2)
        .field("TimeCounrterdisable2", &GameManager2::TimeCounrterdisable2)
        .field("horn2", &GameManager2::horn2)
        .field("FailedWhy2", &GameManager2::FailedWhy2)
        .field("WinReport2", &GameManager2::WinReport2)
        .field("levelTimer2", &GameManager2::levelTimer2)
        .op("GamePlayFunc2", &GameManager2::GamePlayFunc2,
            {"Menu", "Restart", "Next", "Pause", "Resume", "Skip"})
        .op("Win", &GameManager2::Win)
        .op("Failed", &GameManager2::Failed)
        .op("winbutton", &GameManager2::winbutton)
        .op("HornSound", &GameManager2::HornSound)
        .op("Temp", &GameManager2::Temp)
        .op("revrBtn", &GameManager2::revrBtn)
        .op("talerooff2", &GameManager2::talerooff2)
        .op("SecondOKButton", &GameManager2::SecondOKButton)
        .op("THRIDOKButton", &GameManager2::THRIDOKButton)
        .op("talerooff", &GameManager2::talerooff)
        .op("OFFBTN", &GameManager2::OFFBTN)
        .op("reversbtnfucntion", &GameManager2::reversbtnfucntion)
        .op("FirstOKButtton", &GameManager2::FirstOKButtton)
        .op("enginebtnoff", &GameManager2::enginebtnoff)
        .op("CANCEL", &GameManager2::CANCEL)
        .op("AttachedTank", &GameManager2::AttachedTank)
        .slot(&GameManager2::Insts, "Insts");
}

namespace {
constexpr int kWinAward = 100;
}  // namespace

// The level starts silent: the audio pause stays on until the first "Resume".
void GameManager2::Awake() {
    engine().setTimeScale(1);
    Insts.claim(this);
    engine().setAudioPaused(true);
    Env2->SetActive(true);
    Levelno2 = menumanager2::LevelSelectionNo2;
    Truckno2 = truckchoice::storedOrFirst(*this, "Awake", keys::carselection2, Trucks2.size(), "the level",
                                          "playing");
}

// Neither the time scale nor the audio pause is touched here.
void GameManager2::Start() {
    PlayerStartingPoint2 = levelstart::startLevel(engine(), Levels2, Levelno2, Trucks2, Truckno2,
                                                  TimeCounrterdisable2, keys::Control2);
    // The truck is the player's once its engine runs: the arrows must not drive it past the start
    // chain (OK, then the engine-start button).
    letPlayerDrive(!pickOKButton->activeInHierarchy() && !EngineStartButtonOFF->activeInHierarchy());
}

void GameManager2::Update() {
    MyText2->text = std::to_string(engine().store().ReadInt(keys::score2));
}

void GameManager2::GamePlayFunc2(std::string btn) {
    if (btn == "Menu") {
        keepWaitingReward();
        engine().LoadScene(scenes::kMenu);
    } else if (btn == "Restart") {
        keepWaitingReward();
        engine().LoadScene(engine().activeSceneName());
    } else if (btn == "Next") {
        levelstart::nextLevel(engine(), menumanager2::LevelSelectionNo2, Levels2.size(), scenes::kMenu);
    } else if (btn == "Pause") {
        PausePanal2->SetActive(true);
        TimeCounrterdisable2->SetActive(false);
        engine().setTimeScale(kPausedTimeScale);
        engine().setAudioPaused(true);
    } else if (btn == "Resume") {
        PausePanal2->SetActive(false);
        engine().setTimeScale(1);
        TimeCounrterdisable2->SetActive(true);
        // Sound comes back only for a player who has not silenced it with the sound switch: a muted
        // level stays muted after the pause, as the switch on the HUD still shows.
        engine().setAudioPaused(engine().store().ReadInt(keys::mute) == 1);
        engine().ads().HideBanner(engine::BannerPosition::Top);
        engine().ads().ShowBanner(engine::BannerPosition::Top);
    } else if (btn == "Skip") {
        InstructionPanal2->SetActive(false);
    }
}

// The level freezes behind the panel: waiting sequences stand still until the scene is left.
void GameManager2::Win() {
    engine().setTimeScale(0);
    engine().setAudioPaused(true);
    unlockNextLevelOnWin(engine().store(), keys::LevelsUnlocked2, menumanager2::LevelSelectionNo2);
    Win_Panel2->SetActive(true);
    TimeCounrterdisable2->SetActive(false);
    letPlayerDrive(false);
    engine().log().write("Win");
}

void GameManager2::Failed() {
    failed_ = true;
    engine().setAudioPaused(true);
    engine().setTimeScale(0);
    Failed_Panel2->SetActive(true);
    TimeCounrterdisable2->SetActive(false);
    letPlayerDrive(false);
    game::vibrate(engine(), engine::VibrationCause::Fail);
    engine().log().write("Failed");
}

void GameManager2::failedBecause(const std::string& why) {
    if (!failReasonGiven_ && FailedWhy2) {
        FailedWhy2->text = why;
        failReasonGiven_ = true;
    }
    Failed();
}

// Stopped rather than hidden: it keeps showing the time that was left, and a "Resume" that shows
// the countdown object again does not wake it.
void GameManager2::stopCountdown() {
    if (levelTimer2) levelTimer2->timerIsRunning = false;
}

// The running points are raised before they are paid, so the first press pays 100; the same press hides
// the win buttons, so a level pays once.
void GameManager2::winbutton() {
    GameManager2& manager = Insts.require();
    // A level that has failed is not won after all: "Collect" under "Job Failed" pays and unlocks nothing.
    if (manager.failed_) return;
    manager.Win();
    manager.score2 += kWinAward;
    addPoints(engine().store(), keys::score2, manager.score2);
    manager.winbutttons->SetActive(false);
    if (manager.WinReport2) {
        std::string report = "Points earned: " + std::to_string(manager.score2);
        if (manager.levelTimer2 && manager.levelTimer2->timeText)
            report += ", time left: " + manager.levelTimer2->timeText->text;
        manager.WinReport2->text = report;
    }
}

// Once the win sequence has put up "Collect" the level is won (the countdown has stopped for it), and
// a player who leaves through the pause panel instead of pressing it must not lose the win: what the
// win button stores is stored on the way out, the unlock and the points, without the win panel and
// its ads, which would only come up to be torn down again by the scene load.
void GameManager2::keepWaitingReward() {
    if (failed_ || !winbutttons || !winbutttons->activeInHierarchy()) return;
    unlockNextLevelOnWin(engine().store(), keys::LevelsUnlocked2, menumanager2::LevelSelectionNo2);
    score2 += kWinAward;
    addPoints(engine().store(), keys::score2, score2);
    winbutttons->SetActive(false);
}

void GameManager2::HornSound() {
    horn2->Play();
}

void GameManager2::Temp() {
    AttachedTank();
}

void GameManager2::revrBtn() {
    reverseBtndelay();
}

void GameManager2::talerooff2() {
    taleroff2();
}

void GameManager2::SecondOKButton() {
    AttachedTank();
}

// "Couple" goes at once: pressed again during the cut scene it would start the scene over.
void GameManager2::THRIDOKButton() {
    trallerbutonon->SetActive(false);
    ATTAHCEDTALER();
}

// The sequence has released, swapped back and re-placed the truck by the time the controls return.
void GameManager2::talerooff() {
    taleroff();
    TRUCKcONTROL::instTruckControl->driveControl->SetActive(true);
}

void GameManager2::OFFBTN() {
    trallerattachedbtnon->SetActive(false);
}

void GameManager2::reversbtnfucntion() {
    reverseBtndelayfunction();
}

void GameManager2::FirstOKButtton() {
    EngineStartButtonOFF->SetActive(true);
    pickOKButton->SetActive(false);
}

void GameManager2::enginebtnoff() {
    letPlayerDrive(true);
    DriveButtons->SetActive(true);
    EngineStartButtonOFF->SetActive(false);
    exhast->SetActive(true);
    exhast2->SetActive(true);
    exhast3->SetActive(true);
}

void GameManager2::CANCEL() {
    CANCELBUTTON->SetActive(false);
    DriveButtons->SetActive(true);
}

engine::GameObject& GameManager2::truck() const {
    return *Trucks2[Truckno2];
}

engine::Rigidbody& GameManager2::truckBody() const {
    return truck().requireComponent<engine::Rigidbody>();
}

// Looked up on the truck itself, also while the cut scene has it hidden.
TRUCKcONTROL& GameManager2::handler() const {
    return truck().requireComponent<TRUCKcONTROL>();
}

void GameManager2::setTruckFrozen(bool frozen) const {
    truckBody().isKinematic = frozen;
}

void GameManager2::letPlayerDrive(bool on) const {
    if (Truckno2 < 0 || static_cast<std::size_t>(Truckno2) >= Trucks2.size() || !Trucks2[Truckno2]) return;
    if (auto* vehicle = Trucks2[Truckno2]->getComponent<engine::VehicleController>())
        vehicle->takesPlayerInput = on;
}

// The truck waits at the coupling point, frozen, under its coupling camera:
//   at once          freeze; coupling camera on
//   after 4 s        the button that starts the coupling cut scene
engine::Sequence GameManager2::AttachedTank() {
    setTruckFrozen(true);
    handler().camera2->SetActive(true);
    co_await engine::WaitSeconds(4);
    trallerbutonon->SetActive(true);
}

// The coupling cut scene: the truck is swapped for its dummy, whose animation backs onto the cargo.
//   at once          coupling camera off; truck hidden; dummy truck and cut-scene camera on; animation
//   after 4 s        the button that brings the truck back, in place of the one that started this
engine::Sequence GameManager2::ATTAHCEDTALER() {
    handler().camera2->SetActive(false);
    handler().myplayer[Truckno2]->SetActive(false);
    truck().SetActive(false);
    handler().dummplayer[Truckno2]->SetActive(true);
    handler().dummyplayerCamara[Levelno2]->SetActive(true);
    handler().trallerAttachanimatoin[Truckno2]->requireComponent<engine::Animator>().SetBool(
        "AttachedTruckAnim", true);
    co_await engine::WaitSeconds(4);
    trallerattachedbtnon->SetActive(true);
    trallerbutonon->SetActive(false);
}

engine::Sequence GameManager2::taleroff() {
    return truckBackWithCargo();
}

engine::Sequence GameManager2::taleroff2() {
    return truckBackWithCargo();
}

// The truck comes back on the level's re-placement point with its cargo coupled, behind a fade:
//   at once          release; cut scene off; truck shown; fade on; truck re-placed
//   after 0.2 s      the stand-alone cargo hidden, the coupled one shown
//   after 1 s more   fade off; release again
engine::Sequence GameManager2::truckBackWithCargo() {
    setTruckFrozen(false);
    handler().dummyplayerCamara[Levelno2]->SetActive(false);
    handler().dummplayer[Truckno2]->SetActive(false);
    handler().myplayer[Truckno2]->SetActive(true);
    handler().fadein->SetActive(true);
    TRUCKcONTROL::instTruckControl->Set_Position();
    co_await engine::WaitSeconds(0.2);
    engine().log().write("Running code");
    game::vibrate(engine(), engine::VibrationCause::Coupling);
    handler().DummyModel[Levelno2]->SetActive(false);
    handler().Configure[Levelno2]->SetActive(true);
    co_await engine::WaitSeconds(1);
    handler().fadein->SetActive(false);
    setTruckFrozen(false);
}

// The truck waits at the reversing point:
//   at once          freeze; coupling camera on
//   after 4 s        the reversing buttons
engine::Sequence GameManager2::reverseBtndelay() {
    setTruckFrozen(true);
    handler().camera2->SetActive(true);
    co_await engine::WaitSeconds(4);
    reverbtns->SetActive(true);
}

// Reversing confirmed: reverse gear shown and the controls back, the truck let go 2 s later.
engine::Sequence GameManager2::reverseBtndelayfunction() {
    setTruckFrozen(true);
    handler().camera2->SetActive(false);
    reversegareon->SetActive(true);
    reverbtns->SetActive(false);
    TRUCKcONTROL::instTruckControl->driveControl->SetActive(true);
    co_await engine::WaitSeconds(2);
    setTruckFrozen(false);
}

}  // namespace game

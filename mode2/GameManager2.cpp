#include "mode2/GameManager2.h"

#include "frontend/menumanager2.h"
#include "mode2/TRUCKcONTROL.h"
#include "platform/components/animator.h"
#include "platform/components/physics_body.h"
#include "platform/core/data_fault.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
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
// Menu is build index 1 in every build.
constexpr int kMenuScene = 1;
// Pause slows the level to a crawl instead of stopping it: timed sequences stretch 500-fold.
constexpr double kPausedTimeScale = 0.002;
constexpr int kWinAward = 100;
}  // namespace

// The level starts silent: the audio pause stays on until the first "Resume".
void GameManager2::Awake() {
    engine().setTimeScale(1);
    Insts.claim(this);
    engine().setAudioPaused(true);
    Env2->SetActive(true);
    Levelno2 = menumanager2::LevelSelectionNo2;
    Truckno2 = engine().store().ReadInt(keys::carselection2);
    // A stored choice that names no truck of this scene (a store from another build, a damaged one)
    // would leave the level without a truck; the first truck is free in every build, so it plays.
    if (!Trucks2.empty() && (Truckno2 < 0 || static_cast<std::size_t>(Truckno2) >= Trucks2.size())) {
        engine().log().write("carselection2 is " + std::to_string(Truckno2) + ", which is no truck of " +
                             gameObject().path() + " GameManager2.Trucks2 (it has " +
                             std::to_string(Trucks2.size()) + "); playing truck 0");
        Truckno2 = 0;
    }
}

// Neither the time scale nor the audio pause is touched here.
void GameManager2::Start() {
    Levels2[Levelno2]->SetActive(true);

    // Only active objects are found, so the chosen level's own starting point is the one seen.
    PlayerStartingPoint2 = engine().activeScene()->findWithTag("StartingPoint");
    if (!PlayerStartingPoint2)
        throw engine::DataFault("level " + std::to_string(Levelno2) +
                                " has no active object tagged \"StartingPoint\"");

    // Local values are copied as they stand: the level data keeps the trucks and the starting points
    // under parents that line up.
    engine::GameObject& selected = *Trucks2[Truckno2];
    selected.setLocalPosition(PlayerStartingPoint2->localPosition());
    selected.setLocalRotation(PlayerStartingPoint2->localRotation());
    selected.SetActive(true);
    if (auto* physics = engine().physics()) physics->teleported(selected);

    TimeCounrterdisable2->SetActive(true);

    const int control = engine().store().ReadInt(keys::Control2);
    if (control == 1)
        engine().vehicleControls().SetControlScheme(engine::ControlScheme::SteeringWheel);
    else if (control == 0)
        engine().vehicleControls().SetControlScheme(engine::ControlScheme::TouchScreen);

    auto& ads = engine().ads();
    ads.HideBanner(engine::BannerPosition::Top);
    ads.HideBanner(engine::BannerPosition::BottomRight);
    ads.HideBanner(engine::BannerPosition::BottomLeft);
    ads.HideBanner(engine::BannerPosition::TopLeft);
    ads.HideBanner(engine::BannerPosition::TopRight);
    ads.ShowBanner(engine::BannerPosition::Top);
}

void GameManager2::Update() {
    MyText2->text = std::to_string(engine().store().ReadInt(keys::score2));
}

void GameManager2::GamePlayFunc2(std::string btn) {
    if (btn == "Menu") {
        engine().LoadScene(kMenuScene);
    } else if (btn == "Restart") {
        engine().LoadScene(engine().activeSceneName());
    } else if (btn == "Next") {
        // Past the last level there is no level to start: go back to the menu and keep the number.
        const long long next = static_cast<long long>(menumanager2::LevelSelectionNo2) + 1;
        if (next >= 0 && next < static_cast<long long>(Levels2.size())) {
            menumanager2::LevelSelectionNo2 = static_cast<int>(next);
            engine().LoadScene(engine().activeSceneIndex());
        } else {
            engine().LoadScene(kMenuScene);
        }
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
    engine().log().write("Win");
}

void GameManager2::Failed() {
    engine().setAudioPaused(true);
    engine().setTimeScale(0);
    Failed_Panel2->SetActive(true);
    TimeCounrterdisable2->SetActive(false);
    engine().log().write("Failed");
}

// The running points are raised before they are paid, so the first press pays 100; the same press hides
// the win buttons, so a level pays once.
void GameManager2::winbutton() {
    GameManager2& manager = Insts.require();
    manager.Win();
    manager.score2 += kWinAward;
    addPoints(engine().store(), keys::score2, manager.score2);
    manager.winbutttons->SetActive(false);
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

void GameManager2::THRIDOKButton() {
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

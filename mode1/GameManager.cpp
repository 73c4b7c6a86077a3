/*
 * Runs one mode 1 level: Awake fixes the level and truck numbers, Start puts both into play, and
 * Update redraws the points balance and the police countdown. Interface buttons arrive by name in
 * GamePlayFunc or through the other registered operations, while truck contacts and the countdown
 * come in through Inst. Win and Failed both mute the audio, raise a panel, hide the countdown
 * object and take the truck from the player. Awake has to come first, because it overwrites the
 * Levelno and Truckno that everything else indexes with.
 */
#include "mode1/GameManager.h"

#include <fmt/format.h>

#include <cmath>

#include "frontend/MenuManager.h"
#include "frontend/scene_numbers.h"
#include "mode1/timers2.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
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

REGISTER_CLASS(GameManager) {
    c.field("Levels", &GameManager::Levels)
        .field("Trucks", &GameManager::Trucks)
        .field("Truck1aroows", &GameManager::Truck1aroows)
        .field("Truck2Aroows", &GameManager::Truck2Aroows)
        .field("Env", &GameManager::Env)
        .field("Win_Panel", &GameManager::Win_Panel)
        .field("Failed_Panel", &GameManager::Failed_Panel)
        .field("PausePanal", &GameManager::PausePanal)
        .field("InstructionPanal", &GameManager::InstructionPanal)
        .field("EngineStartButtonOFF", &GameManager::EngineStartButtonOFF)
        .field("Levelno", &GameManager::Levelno)
        .field("Truckno", &GameManager::Truckno)
        .field("MyText", &GameManager::MyText)
        .field("score", &GameManager::score)
        .field("TimeCounrterdisable", &GameManager::TimeCounrterdisable)
        .field("horn", &GameManager::horn)
        .field("FailedWhy", &GameManager::FailedWhy)
        .field("WinReport", &GameManager::WinReport)
        .field("levelTimer", &GameManager::levelTimer)
        .field("PoliceGo", &GameManager::PoliceGo)
        .op("GamePlayFunc", &GameManager::GamePlayFunc,
            {"Menu", "Restart", "Next", "Pause", "Resume", "Skip"})
        .op("HornSound", &GameManager::HornSound)
        .op("offbutton", &GameManager::offbutton)
        .op("Win", &GameManager::Win)
        .op("Failed", &GameManager::Failed)
        .slot(&GameManager::Inst, "Inst");
}

void GameManager::Awake() {
    engine().setTimeScale(1);
    // Claimed during Awake so that Inst is set by the time Control::Start asks it for the level
    // number.
    Inst.claim(this);
    Env->SetActive(true);
    Levelno = MenuManager::LevelSelectionNo;
    Truckno =
        truckchoice::storedOrFirst(*this, "Awake", keys::carselection, Trucks.size(), "the level", "playing");
}

void GameManager::Start() {
    engine().setAudioPaused(false);
    engine().setTimeScale(1);
    PlayerStartingPoint = levelstart::startLevel(engine(), Levels, Levelno, Trucks, Truckno,
                                                 TimeCounrterdisable, keys::Control);
    // The balance before this run's checkpoints pay. Win subtracts it: a start of 40 and a finish
    // of 70 report 30 points earned.
    pointsAtStart_ = engine().store().ReadInt(keys::score);
    // The truck is the player's once its engine runs: until the engine-start button has been pressed,
    // the arrows would drive it past the whole start chain.
    letPlayerDrive(!EngineStartButtonOFF->activeInHierarchy());
}

void GameManager::Update() {
    MyText->text = std::to_string(engine().store().ReadInt(keys::score));
    // A negative rodClosesAt_ means no countdown is running, so the text is left alone until
    // policeReleased sets a time.
    if (rodClosesAt_ >= 0) showPoliceGo();
}

void GameManager::GamePlayFunc(std::string btn) {
    if (btn == "Menu") {
        engine().LoadScene(scenes::kMenu);
    } else if (btn == "Restart") {
        // The reloaded scene's manager sets the time scale back to 1 in Awake, which also ends a
        // pause.
        engine().LoadScene(engine().activeSceneName());
    } else if (btn == "Next") {
        levelstart::nextLevel(engine(), MenuManager::LevelSelectionNo, Levels.size(), scenes::kMenu);
    } else if (btn == "Pause") {
        PausePanal->SetActive(true);
        TimeCounrterdisable->SetActive(false);
        // Pausing leaves the audio switch alone, so Resume has no sound to restore.
        engine().setTimeScale(kPausedTimeScale);
    } else if (btn == "Resume") {
        PausePanal->SetActive(false);
        engine().setTimeScale(1);
        TimeCounrterdisable->SetActive(true);
        engine().ads().HideBanner(engine::BannerPosition::Top);
        engine().ads().ShowBanner(engine::BannerPosition::Top);
    } else if (btn == "Skip") {
        InstructionPanal->SetActive(false);
    }
}

void GameManager::HornSound() {
    horn->Play();
}

void GameManager::offbutton() {
    // Control is handed over at once; the button itself stays visible for another half second.
    letPlayerDrive(true);
    butonoffdelay();
}

// The time scale stays as it is: the level goes on behind the panel.
void GameManager::Win() {
    engine().setAudioPaused(true);
    unlockNextLevelOnWin(engine().store(), keys::LevelsUnlocked, MenuManager::LevelSelectionNo);
    Win_Panel->SetActive(true);
    TimeCounrterdisable->SetActive(false);
    letPlayerDrive(false);
    if (WinReport) {
        const int earned = engine().store().ReadInt(keys::score) - pointsAtStart_;
        std::string report = fmt::format("Points earned: {}", earned);
        // The time is copied from the countdown's own text, so it is the last value drawn there.
        // With no timer or no text, the report ends after the points.
        if (levelTimer && levelTimer->timeText) report += ", time left: " + levelTimer->timeText->text;
        WinReport->text = report;
    }
    engine().log().write("Win");
}

void GameManager::Failed() {
    engine().setAudioPaused(true);
    Failed_Panel->SetActive(true);
    TimeCounrterdisable->SetActive(false);
    letPlayerDrive(false);
    game::vibrate(engine(), engine::VibrationCause::Fail);
    engine().log().write("Failed");
}

void GameManager::failedBecause(const std::string& why) {
    // Only the text is latched. If the cargo falls first and the time then runs out, the cargo
    // message stays, but Failed still runs again.
    if (!failReasonGiven_ && FailedWhy) {
        FailedWhy->text = why;
        failReasonGiven_ = true;
    }
    Failed();
}

void GameManager::policeReleased(double rodSeconds) {
    // A release at game time 50 with 10 seconds gives 60. Control waits the same number of seconds
    // before lowering the rod, which keeps text and rod in step.
    rodClosesAt_ = engine().time().time + rodSeconds;
    showPoliceGo();
}

// "Go! 10 s" counts down to the rod coming down, then goes.
void GameManager::showPoliceGo() {
    const double left = rodClosesAt_ - engine().time().time;
    if (!PoliceGo) return;
    // A remainder within 1e-9 counts as zero, so rounding cannot leave a last "Go! 1 s" standing
    // at the deadline.
    if (left <= 1e-9) {
        rodClosesAt_ = -1;
        PoliceGo->gameObject().SetActive(false);
        return;
    }
    // Rounds up to whole seconds: 9.2 left shows 10. Taking off 1e-9 first keeps 9.0000000001 at 9
    // instead of jumping to 10.
    PoliceGo->text = fmt::format("Go! {} s", static_cast<int>(std::ceil(left - 1e-9)));
    PoliceGo->gameObject().SetActive(true);
}

// Does nothing for an index outside Trucks, an empty entry or a truck without a VehicleController,
// so callers need no check of their own.
void GameManager::letPlayerDrive(bool on) {
    if (Truckno < 0 || static_cast<std::size_t>(Truckno) >= Trucks.size() || !Trucks[Truckno]) return;
    if (auto* truck = Trucks[Truckno]->getComponent<engine::VehicleController>())
        truck->takesPlayerInput = on;
}

engine::Sequence GameManager::butonoffdelay() {
    co_await engine::WaitSeconds(0.5);
    EngineStartButtonOFF->SetActive(false);
}

}  // namespace game

#include "mode1/GameManager.h"

#include "frontend/MenuManager.h"
#include "frontend/scene_numbers.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "play/level_start.h"
#include "play/pause.h"
#include "play/truck_choice.h"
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
}

void GameManager::Update() {
    MyText->text = std::to_string(engine().store().ReadInt(keys::score));
}

void GameManager::GamePlayFunc(std::string btn) {
    if (btn == "Menu") {
        engine().LoadScene(scenes::kMenu);
    } else if (btn == "Restart") {
        engine().LoadScene(engine().activeSceneName());
    } else if (btn == "Next") {
        levelstart::nextLevel(engine(), MenuManager::LevelSelectionNo, Levels.size(), scenes::kMenu);
    } else if (btn == "Pause") {
        PausePanal->SetActive(true);
        TimeCounrterdisable->SetActive(false);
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
    butonoffdelay();
}

// The time scale stays as it is: the level goes on behind the panel.
void GameManager::Win() {
    engine().setAudioPaused(true);
    unlockNextLevelOnWin(engine().store(), keys::LevelsUnlocked, MenuManager::LevelSelectionNo);
    Win_Panel->SetActive(true);
    TimeCounrterdisable->SetActive(false);
    engine().log().write("Win");
}

void GameManager::Failed() {
    engine().setAudioPaused(true);
    Failed_Panel->SetActive(true);
    TimeCounrterdisable->SetActive(false);
    engine().log().write("Failed");
}

engine::Sequence GameManager::butonoffdelay() {
    co_await engine::WaitSeconds(0.5);
    EngineStartButtonOFF->SetActive(false);
}

}  // namespace game

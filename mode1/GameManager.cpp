#include "mode1/GameManager.h"

#include "frontend/MenuManager.h"
#include "platform/core/data_fault.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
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

namespace {
// Menu is build index 1 in every build.
constexpr int kMenuScene = 1;
// Pause slows the level to a crawl instead of stopping it: timed sequences stretch 500-fold.
constexpr double kPausedTimeScale = 0.002;
}  // namespace

void GameManager::Awake() {
    engine().setTimeScale(1);
    Inst.claim(this);
    Env->SetActive(true);
    Levelno = MenuManager::LevelSelectionNo;
    Truckno = engine().store().ReadInt(keys::carselection);
}

void GameManager::Start() {
    engine().setAudioPaused(false);
    engine().setTimeScale(1);

    Levels[Levelno]->SetActive(true);

    // Only active objects are found, so the chosen level's own starting point is the one seen.
    PlayerStartingPoint = engine().activeScene()->findWithTag("StartingPoint");
    if (!PlayerStartingPoint)
        throw engine::DataFault("level " + std::to_string(Levelno) +
                                " has no active object tagged \"StartingPoint\"");

    // Local values are copied as they stand: the level data keeps the trucks and the starting points
    // under parents that line up.
    engine::GameObject& truck = *Trucks[Truckno];
    truck.setLocalPosition(PlayerStartingPoint->localPosition());
    truck.setLocalRotation(PlayerStartingPoint->localRotation());
    truck.SetActive(true);
    if (auto* physics = engine().physics()) physics->teleported(truck);

    TimeCounrterdisable->SetActive(true);

    const int control = engine().store().ReadInt(keys::Control);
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

void GameManager::Update() {
    MyText->text = std::to_string(engine().store().ReadInt(keys::score));
}

void GameManager::GamePlayFunc(std::string btn) {
    if (btn == "Menu") {
        engine().LoadScene(kMenuScene);
    } else if (btn == "Restart") {
        engine().LoadScene(engine().activeSceneName());
    } else if (btn == "Next") {
        // Past the last level there is no level to start: go back to the menu and keep the number.
        const long long next = static_cast<long long>(MenuManager::LevelSelectionNo) + 1;
        if (next >= 0 && next < static_cast<long long>(Levels.size())) {
            MenuManager::LevelSelectionNo = static_cast<int>(next);
            engine().LoadScene(engine().activeSceneIndex());
        } else {
            engine().LoadScene(kMenuScene);
        }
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

#pragma once

// The mode 1 level manager: runs one level of the mode 1 level scene, which holds every level of the
// mode. It picks the level and the truck when the scene loads, starts them on its first frame, shows the
// points balance and carries out the level's interface commands. The truck's contact rules, the
// countdown and the checkpoints reach it through `Inst` to end the level and to read the level number.

#include <string>

#include "platform/components/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/core/static_slot.h"
#include "platform/ui/widgets.h"

namespace game {

class timers2;

class GameManager : public engine::Component {
  public:
    static inline engine::StaticSlot<GameManager> Inst{"GameManager.Inst"};

    engine::Array<engine::Ref<engine::GameObject>> Levels;  // one inactive root per level
    engine::Array<engine::Ref<engine::GameObject>> Trucks;  // same order as the showroom's list
    engine::Ref<engine::GameObject> Truck1aroows;           // guide arrow while Trucks[0] is in play
    engine::Ref<engine::GameObject> Truck2Aroows;           // guide arrow while any other truck is
    engine::Ref<engine::GameObject> Env;
    engine::Ref<engine::GameObject> Win_Panel;
    engine::Ref<engine::GameObject> Failed_Panel;
    engine::Ref<engine::GameObject> PausePanal;
    engine::Ref<engine::GameObject> InstructionPanal;
    engine::Ref<engine::GameObject> EngineStartButtonOFF;
    int Levelno = 0;
    int Truckno = 0;
    engine::Ref<engine::Text> MyText;
    // The last checkpoint award, written by the checkpoints just before they pay it.
    int score = 0;
    engine::Ref<engine::GameObject> TimeCounrterdisable;
    engine::Ref<engine::AudioSource> horn;
    // What the player is told: why the level failed, what a win earned and how much time was left,
    // and at a police check how long the released truck has before the rod comes down. All optional.
    engine::Ref<engine::Text> FailedWhy;
    engine::Ref<engine::Text> WinReport;
    engine::Ref<timers2> levelTimer;
    engine::Ref<engine::Text> PoliceGo;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GamePlayFunc(std::string btn);
    void HornSound();
    void offbutton();
    void Win();
    void Failed();

    // Failed, with the reason on the fail panel. The first reason given stands.
    void failedBecause(const std::string& why);
    // A police check has let the truck go; its rod comes down `rodSeconds` later.
    void policeReleased(double rodSeconds);

  private:
    engine::Sequence butonoffdelay();
    // The player's keys, pad and on-screen controls reach the selected truck, or not.
    void letPlayerDrive(bool on);
    void showPoliceGo();

    int pointsAtStart_ = 0;
    double rodClosesAt_ = -1;  // game time; below 0 while no released truck is racing a rod
    bool failReasonGiven_ = false;

    // Found on the first frame: the starting point of the level being played.
    engine::Ref<engine::GameObject> PlayerStartingPoint;
};

}  // namespace game

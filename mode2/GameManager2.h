#pragma once

// The mode 2 level manager: runs one level of the mode 2 level scene, which holds every level of the
// mode. It picks the level and the truck when the scene loads, starts them on its first frame, shows the
// points balance, carries out the level's interface commands, ends the level, pays the win award, and
// hosts the timed sequences of the cargo work with the operations of their buttons. The truck handler,
// the countdown and the cargo sequences reach it through `Insts`.

#include <string>

#include "platform/components/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/core/static_slot.h"
#include "platform/ui/widgets.h"

namespace engine {
class Rigidbody;
}

namespace game {

class TRUCKcONTROL;
class timers;

class GameManager2 : public engine::Component {
  public:
    static inline engine::StaticSlot<GameManager2> Insts{"GameManager2.Insts"};

    engine::Array<engine::Ref<engine::GameObject>> Levels2;  // one inactive root per level
    engine::Array<engine::Ref<engine::GameObject>> Trucks2;  // same order as the mode 2 showroom's list
    engine::Ref<engine::GameObject> Env2;
    engine::Ref<engine::GameObject> Win_Panel2;
    engine::Ref<engine::GameObject> Failed_Panel2;
    engine::Ref<engine::GameObject> PausePanal2;
    engine::Ref<engine::GameObject> InstructionPanal2;
    engine::Ref<engine::GameObject> scroeText;  // points shown by the win sequence
    engine::Ref<engine::GameObject> exhast;
    engine::Ref<engine::GameObject> exhast2;
    engine::Ref<engine::GameObject> exhast3;
    engine::Ref<engine::GameObject> EngineStartButtonOFF;
    engine::Ref<engine::GameObject> pickOKButton;
    engine::Ref<engine::GameObject> DriveButtons;
    engine::Ref<engine::GameObject> CANCELBUTTON;
    engine::Ref<engine::GameObject> trallerbutonon;        // shown when the truck waits at the coupling
    engine::Ref<engine::GameObject> trallerattachedbtnon;  // shown when the cut scene has coupled
    engine::Ref<engine::GameObject> winbutttons;
    engine::Ref<engine::GameObject> reverbtns;
    engine::Ref<engine::GameObject> reversegareon;
    int Levelno2 = 0;
    int Truckno2 = 0;
    engine::Ref<engine::Text> MyText2;
    // Running level points, raised by every press of the win button before it is paid.
    int score2 = 0;
    engine::Ref<engine::GameObject> TimeCounrterdisable2;
    engine::Ref<engine::AudioSource> horn2;
    // What the player is told: why the level failed, and what a win earned with the time left. The
    // countdown is named so that the won level can stop it. All optional.
    engine::Ref<engine::Text> FailedWhy2;
    engine::Ref<engine::Text> WinReport2;
    engine::Ref<timers> levelTimer2;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GamePlayFunc2(std::string btn);
    void Win();
    void Failed();
    void winbutton();
    void HornSound();

    // Failed, with the reason on the fail panel. The first reason given stands.
    void failedBecause(const std::string& why);
    // The countdown stops for good: the win sequence has ended and the level is the player's.
    void stopCountdown();

    // Started by the truck handler when a marker accepts the truck.
    void Temp();
    void revrBtn();
    void talerooff2();
    // The buttons of the cargo work and of the engine start.
    void SecondOKButton();
    void THRIDOKButton();
    void talerooff();
    void OFFBTN();
    void reversbtnfucntion();
    void FirstOKButtton();
    void enginebtnoff();
    void CANCEL();

    // The truck waits at the coupling point. Called here, it runs: `Temp` and `SecondOKButton` are its
    // starters. A button or a scenario that names it only builds it, which starts nothing.
    engine::Sequence AttachedTank();

  private:
    engine::Sequence ATTAHCEDTALER();
    engine::Sequence taleroff();
    engine::Sequence taleroff2();
    engine::Sequence reverseBtndelay();
    engine::Sequence reverseBtndelayfunction();
    // taleroff and taleroff2 share their steps; they differ only in who starts them.
    engine::Sequence truckBackWithCargo();

    // The selected truck, its body and its handler, looked up again at every step.
    engine::GameObject& truck() const;
    engine::Rigidbody& truckBody() const;
    TRUCKcONTROL& handler() const;
    void setTruckFrozen(bool frozen) const;
    // The player's keys, pad and on-screen controls reach the selected truck, or not.
    void letPlayerDrive(bool on) const;
    // Leaving the level (the pause panel's "Menu" or "Restart") while its win waits on "Collect".
    void keepWaitingReward();
    bool failReasonGiven_ = false;
    bool failed_ = false;

    // Found on the first frame: the starting point of the level being played.
    engine::Ref<engine::GameObject> PlayerStartingPoint2;
};

}  // namespace game

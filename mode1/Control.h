#pragma once

// The contact rules of a mode 1 truck, on the body of every truck of the level manager's `Trucks`:
// the finish wins, a fail zone or a police officer fails, gates open around the truck, and the police
// barriers hold the truck through a scripted check. Every list is indexed by the level number.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace game {

class Control : public engine::Component {
  public:
    engine::Array<engine::Ref<engine::GameObject>> Items;  // the truck's own objects for each level
    // Set while a police check runs, at either barrier: one check at a time.
    bool b = false;
    engine::Array<engine::Ref<engine::GameObject>> PoliecCamera;
    engine::Array<engine::Ref<engine::GameObject>> walkingpoicetrue;
    engine::Array<engine::Ref<engine::GameObject>> PoliecCameraEND;
    engine::Array<engine::Ref<engine::GameObject>> walkingpoicetrueEND;
    engine::Array<engine::Ref<engine::GameObject>> StartRod;  // animation parameter "OpenRod"
    engine::Array<engine::Ref<engine::GameObject>> EndRod;    // animation parameter "OpenRod"

    void Start() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;
    void OnCollisionEnter(engine::GameObject& other) override;

  private:
    engine::Sequence delay2();
    engine::Sequence EndRodDelay();
    using PerLevel = engine::Array<engine::Ref<engine::GameObject>>;
    engine::Sequence policeCheck(PerLevel& cameras, PerLevel& officers, PerLevel& rods, double holdSeconds);
    // The selected truck of the registered manager, read again at every step of a check.
    void setTruckFrozen(bool frozen);
};

}  // namespace game

#pragma once

// A sliding door: slides toward `t1` while the truck ("Player") is inside its trigger volume and back
// toward `t2` once it has left. Any new entry or exit takes over at once, from wherever the door stands.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace game {

class DoorOpen : public engine::Component {
  public:
    engine::Ref<engine::GameObject> t1;  // its world position is the open position
    engine::Ref<engine::GameObject> t2;  // its world position is the closed position
    float speed = 0;                     // world units per second; the level data sets it
    bool openit = false;
    bool closeit = false;
    // Set while Delay1 runs: "yes" is logged at most once per run.
    bool a = false;

    void Update() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

  private:
    engine::Sequence Delay1();
    void slideToward(const engine::GameObject& marker);
};

}  // namespace game

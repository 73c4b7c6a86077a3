#pragma once

// A police officer who, once told to walk, follows his waypoints in order and at the last one turns to
// face `LookatForword` and swaps his walking model for the standing one. Nothing in the game tells him
// to walk: the level data calls `Walking` (a CallOnEnable on his object, for example).

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/static_slot.h"

namespace game {

class policewalking : public engine::Component {
  public:
    // The first officer of the scene to run his first frame. No other script reads it.
    static inline engine::StaticSlot<policewalking> instancepolice{"policewalking.instancepolice"};

    engine::Ref<engine::GameObject> dummymodel;             // the standing model, shown at the end
    engine::Ref<engine::GameObject> walkingman;             // the walking model, hidden at the end
    engine::Array<engine::Ref<engine::GameObject>> target;  // the waypoints, in walking order
    float speed = 0;                                        // world units per second; level data
    int current = 0;                                        // the waypoint being walked to
    float distance = 0;                                     // arrival radius; level data
    bool TrueFalseAmimation = false;                        // walking is on; never cleared
    engine::Ref<engine::GameObject> LookatForword;          // faced once the walk is over

    void Start() override;
    void Update() override;

    void Walking();
};

}  // namespace game

#pragma once

// The contact rules of a mode 2 truck, on every truck of the level manager's `Trucks2`: checkpoints
// vanish, the finish freezes the truck and plays the win sequence, fail zones fail, the coupling and
// reversing markers accept a lined-up truck and hand over to the cargo sequences, a trigger starts the
// boat crossing, and thirty numbered gates stand open while the truck is inside them. The handler also
// carries the per-truck scene objects the cargo sequences show and hide.

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "platform/core/static_slot.h"

namespace game {

class TRUCKcONTROL : public engine::Component {
  public:
    static inline engine::StaticSlot<TRUCKcONTROL> instTruckControl{"TRUCKcONTROL.instTruckControl"};

    engine::Array<engine::Ref<engine::GameObject>> DummyModel;  // per level: the cargo waiting alone
    engine::Array<engine::Ref<engine::GameObject>> Configure;   // per level: the cargo coupled on
    engine::Ref<engine::GameObject> camera2;                    // coupling camera
    engine::Ref<engine::GameObject> fadein;                     // fade overlay of the re-placement
    engine::Ref<engine::GameObject> wincamera;
    // The level's gates, by the number of their tag ("GATE", "GATE2" ... "GATE30"); each animates on
    // "gateopn".
    engine::Ref<engine::GameObject> gate, gate2, gate3, gate4, gate5, gate6;
    engine::Ref<engine::GameObject> gate7, gate8, gate9, gate10, gate11, gate12;
    engine::Ref<engine::GameObject> gate13, gate14, gate15, gate16, gate17, gate18;
    engine::Ref<engine::GameObject> gate19, gate20, gate21, gate22, gate23, gate24;
    engine::Ref<engine::GameObject> gate25, gate26, gate27, gate28, gate29, gate30;
    engine::Array<engine::Ref<engine::GameObject>> trallerAttachanimatoin;  // per truck: dummy truck
    engine::Array<engine::Ref<engine::GameObject>> myplayer;    // per truck: the drivable truck itself
    engine::Array<engine::Ref<engine::GameObject>> dummplayer;  // per truck: dummy truck of the cut scene
    engine::Array<engine::Ref<engine::GameObject>> dummyplayerCamara;  // per level: cut-scene camera
    // Guide arrows shown when a coupling marker accepts the truck.
    engine::Ref<engine::GameObject> aroow1, aroow2, aroow3, aroow4, aroow5, aroow6, aroow7, aroow8;
    engine::Ref<engine::GameObject> aroow9, aroow10, aroow11, aroow12, aroow13, aroow14, aroow15;
    engine::Ref<engine::GameObject> driveRig;      // the vehicle controller's rig, hidden on the boat
    engine::Ref<engine::GameObject> driveControl;  // its control object: hidden, input does not reach
    engine::Ref<engine::GameObject> boat1;
    engine::Ref<engine::GameObject> boat2;
    engine::Ref<engine::GameObject> cameraa2;  // camera of the boat crossing's last stage

    void Awake() override;
    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;
    // A hard knock shakes the phone (play/vibration.h); no rule of the level hangs on it.
    void OnCollisionEnter(engine::GameObject& other) override;

    // Puts this truck on the current level's re-placement point (the level object's first child).
    void Set_Position();

    // Which of the 30 gate fields a tag names: "GATE" is the first, "GATE2" to "GATE30" (decimal, no
    // leading zero) the others; nothing for any other tag.
    static std::optional<int> gateIndexOfTag(const std::string& tag);
    engine::Ref<engine::GameObject>& gateField(int index);

    // Whether two forward directions lie within 10 degrees of each other, 10 included.
    static bool linedUp(const engine::Vec3& a, const engine::Vec3& b);

  private:
    engine::Sequence windelay();
    engine::Sequence boatdelay();

    // The gate of that tag on the selected truck's handler, opened or closed.
    void setGateOpen(int index, bool open);
};

}  // namespace game

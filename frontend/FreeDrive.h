#pragma once

// The city: a free drive with the selected mode 1 truck, with no countdown and no way to fail. On its
// first frame it puts the truck on the starting point, applies the stored control scheme and puts up
// the top banner; its buttons pause and resume the drive. The way back to the menu is `backfrommenu` of
// `menumanager2`, which the city's menu buttons call.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class FreeDrive : public engine::Component {
  public:
    engine::Array<engine::Ref<engine::GameObject>> Trucks;  // the mode 1 trucks, by "carselection"
    engine::Ref<engine::GameObject> StartingPoint;
    engine::Ref<engine::GameObject> PausePanel;
    int Truckno = 0;  // the truck on the road

    void Awake() override;
    void Start() override;

    // "Pause" and "Resume"; other strings do nothing.
    void CityFunction(std::string btn);
};

}  // namespace game

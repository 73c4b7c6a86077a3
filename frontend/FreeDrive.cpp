/*
 * Awake settles which truck is driven and Start puts that truck on the road, so the index is
 * stored before it is used. The buttons then change the panel and the engine's time scale
 * together.
 */
#include "frontend/FreeDrive.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/ad_service.h"
#include "platform/services/vehicle_controls.h"
#include "play/level_start.h"
#include "play/pause.h"
#include "play/truck_choice.h"
#include "progress/keys.h"

namespace game {

REGISTER_CLASS(FreeDrive) {
    c.field("Trucks", &FreeDrive::Trucks)
        .field("StartingPoint", &FreeDrive::StartingPoint)
        .field("PausePanel", &FreeDrive::PausePanel)
        .field("Truckno", &FreeDrive::Truckno)
        .op("CityFunction", &FreeDrive::CityFunction, {"Pause", "Resume"});
}

void FreeDrive::Awake() {
    // The time scale is held by the engine, not this component, so driving begins at 1 whatever
    // was set before.
    engine().setTimeScale(1);
    Truckno =
        truckchoice::storedOrFirst(*this, "Awake", keys::carselection, Trucks.size(), "the city", "driving");
}

void FreeDrive::Start() {
    // Relies on Awake having chosen Truckno against the size of Trucks.
    levelstart::placeTruck(engine(), *Trucks[Truckno], *StartingPoint, false);
    levelstart::applyStoredControlScheme(engine(), keys::Control);
    levelstart::showDrivingBanner(engine().ads());
}

void FreeDrive::CityFunction(std::string btn) {
    if (btn == "Pause") {
        PausePanel->SetActive(true);
        engine().setTimeScale(kPausedTimeScale);
    } else if (btn == "Resume") {
        PausePanel->SetActive(false);
        engine().setTimeScale(1);
    }
}

}  // namespace game

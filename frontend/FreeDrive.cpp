#include "frontend/FreeDrive.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "progress/keys.h"

namespace game {

REGISTER_CLASS(FreeDrive) {
    c.field("Trucks", &FreeDrive::Trucks)
        .field("StartingPoint", &FreeDrive::StartingPoint)
        .field("PausePanel", &FreeDrive::PausePanel)
        .field("Truckno", &FreeDrive::Truckno)
        .op("CityFunction", &FreeDrive::CityFunction, {"Pause", "Resume"});
}

namespace {
using engine::BannerPosition;
// As in the levels: pause slows the drive to a crawl rather than stopping the clock.
constexpr double kPausedTimeScale = 0.002;
}  // namespace

void FreeDrive::Awake() {
    engine().setTimeScale(1);
    Truckno = engine().store().ReadInt(keys::carselection);
    // A stored index the trucks here lack (a damaged store) drives the first truck instead.
    if (Truckno < 0 || static_cast<std::size_t>(Truckno) >= Trucks.size()) {
        engine().reportFault(
            "FreeDrive.Awake on " + gameObject().path(),
            "stored carselection " + std::to_string(Truckno) + " is no truck of the city; driving truck 0");
        Truckno = 0;
    }
}

void FreeDrive::Start() {
    engine::GameObject& truck = *Trucks[Truckno];
    truck.setPosition(StartingPoint->position());
    truck.setRotation(StartingPoint->rotation());
    truck.SetActive(true);
    if (auto* physics = engine().physics()) physics->teleported(truck);

    const int control = engine().store().ReadInt(keys::Control);
    if (control == 1)
        engine().vehicleControls().SetControlScheme(engine::ControlScheme::SteeringWheel);
    else if (control == 0)
        engine().vehicleControls().SetControlScheme(engine::ControlScheme::TouchScreen);

    auto& ads = engine().ads();
    for (auto p : {BannerPosition::Top, BannerPosition::BottomRight, BannerPosition::BottomLeft,
                   BannerPosition::TopLeft, BannerPosition::TopRight})
        ads.HideBanner(p);
    ads.ShowBanner(BannerPosition::Top);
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

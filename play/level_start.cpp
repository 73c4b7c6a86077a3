/*
 * Holds the steps that begin a level and move on to the next. Starting one shows the level, finds
 * its starting point, places the truck there, then starts the countdown display, the stored
 * controls and the banner. Moving on either advances the selection and reloads the current scene
 * or goes to the menu.
 */
#include "play/level_start.h"

#include <string>

#include "platform/core/data_fault.h"
#include "platform/services/ad_service.h"
#include "platform/services/vehicle_controls.h"

namespace game::levelstart {

void showDrivingBanner(engine::AdService& ads) {
    using engine::BannerPosition;
    // Every listed position is hidden first, the top included, so only the top banner is requested
    // afterwards.
    for (auto p : {BannerPosition::Top, BannerPosition::BottomRight, BannerPosition::BottomLeft,
                   BannerPosition::TopLeft, BannerPosition::TopRight})
        ads.HideBanner(p);
    ads.ShowBanner(BannerPosition::Top);
}

// A stored value other than 0 or 1 leaves the current scheme as it is.
void applyStoredControlScheme(engine::Engine& engine, std::string_view controlKey) {
    const int control = engine.store().ReadInt(controlKey);
    if (control == 1)
        engine.vehicleControls().SetControlScheme(engine::ControlScheme::SteeringWheel);
    else if (control == 0)
        engine.vehicleControls().SetControlScheme(engine::ControlScheme::TouchScreen);
}

// With `local` the start's local pose is copied as it stands, which matches its place in the world
// only if both parents share the same frame. The pose is set before the truck is activated, so it
// does not become active at its old place, and physics, if present, is told of the jump last.
void placeTruck(engine::Engine& engine, engine::GameObject& truck, const engine::GameObject& start,
                bool local) {
    if (local) {
        truck.setLocalPosition(start.localPosition());
        truck.setLocalRotation(start.localRotation());
    } else {
        truck.setPosition(start.position());
        truck.setRotation(start.rotation());
    }
    truck.SetActive(true);
    if (auto* physics = engine.physics()) physics->teleported(truck);
}

engine::Ref<engine::GameObject> startLevel(engine::Engine& engine, ObjectList& levels, int level,
                                           ObjectList& trucks, int truck,
                                           engine::Ref<engine::GameObject>& countdown,
                                           std::string_view controlKey) {
    // The level must be active before the search, which looks for an active starting point. If
    // there is none, the exception leaves the truck and countdown untouched but the level shown.
    // The caller must pass indexes that are valid in both lists.
    levels[level]->SetActive(true);
    engine::Ref<engine::GameObject> start = engine.activeScene()->findWithTag("StartingPoint");
    if (!start)
        throw engine::DataFault("level " + std::to_string(level) +
                                " has no active object tagged \"StartingPoint\"");
    placeTruck(engine, *trucks[truck], *start, true);
    countdown->SetActive(true);
    applyStoredControlScheme(engine, controlKey);
    showDrivingBanner(engine.ads());
    return start;
}

void nextLevel(engine::Engine& engine, int& selection, std::size_t levelCount, int menuScene) {
    // The wider type keeps the addition from overflowing at the largest int. With 5 levels,
    // selection 3 becomes 4 and the scene reloads; selection 4 stays 4 and the menu loads.
    const long long next = static_cast<long long>(selection) + 1;
    if (next >= 0 && next < static_cast<long long>(levelCount)) {
        selection = static_cast<int>(next);
        engine.LoadScene(engine.activeSceneIndex());
    } else {
        engine.LoadScene(menuScene);
    }
}

}  // namespace game::levelstart

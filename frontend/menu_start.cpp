/*
 * Fills in missing store keys, then brings the menu up from them; prepareStore goes first because
 * start reads the control key.
 */
#include "frontend/menu_start.h"

#include <string>

#include "platform/services/ad_service.h"

namespace game::menustart {

void prepareStore(engine::KeyValueStore& store, engine::Array<engine::Ref<engine::GameObject>>& trucks,
                  const MenuMode& mode) {
    if (!store.KeyExists(mode.control)) store.WriteInt(mode.control, 0);
    for (auto& truck : trucks) {
        const std::string key = mode.unlockKey(truck->name());
        // Only a missing flag is written, so a truck bought earlier stays owned.
        if (!store.KeyExists(key)) store.WriteInt(key, 0);
    }
    // Follows the loop to replace the 0 it may have written; the list needs at least one truck.
    store.WriteInt(mode.unlockKey(trucks[0]->name()), 1);
}

void start(engine::Engine& engine, const MenuMode& mode, engine::Ref<engine::GameObject>& on,
           engine::Ref<engine::GameObject>& off, engine::Ref<engine::AudioSource>& music) {
    const int control = engine.store().ReadInt(mode.control);
    if (control == 0 || control == 1) {
        on->SetActive(control == 0);
        off->SetActive(control == 1);
    }
    music->Play();
    engine.setTimeScale(1);
    engine.ads().HideBanner(engine::BannerPosition::Top);
    engine.ads().ShowBanner(engine::BannerPosition::Top);
}

}  // namespace game::menustart

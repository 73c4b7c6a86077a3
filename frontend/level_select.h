#pragma once

// The level-select half of both menu controllers: a level button's press, which shows the loading
// panel with its ads and loads the mode's level scene a few seconds later.

#include "frontend/menu_mode.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace game::levelselect {

// Hides the level select, shows the loading panel and its ad layout (two corner banners, two rectangle
// banners and an interstitial) and calls `menu`'s own load operation by name after the wait. The
// controller has stored the chosen level number before.
void startLoading(engine::Component& menu, engine::Ref<engine::GameObject>& levelSelectPanel,
                  engine::Ref<engine::GameObject>& loadingPanel, const MenuMode& mode);

}  // namespace game::levelselect

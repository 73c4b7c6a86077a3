/*
 * Swaps the level select for the loading panel, schedules the scene load and lays out the ads for
 * the wait, all before the level itself loads.
 */
#include "frontend/level_select.h"

#include "platform/core/engine.h"
#include "platform/services/ad_service.h"

namespace game::levelselect {

void startLoading(engine::Component& menu, engine::Ref<engine::GameObject>& levelSelectPanel,
                  engine::Ref<engine::GameObject>& loadingPanel, const MenuMode& mode) {
    using engine::BannerPosition;
    levelSelectPanel->SetActive(false);
    loadingPanel->SetActive(true);
    // The menu runs at time scale 1, so this is six seconds on the clock as well.
    menu.engine().Invoke(menu, mode.loadOp, scenes::kLevelLoadSeconds);
    auto& ads = menu.engine().ads();
    // Every position is cleared first, because the top banner may still be up from the menu and is
    // not part of the layout shown below.
    for (auto p : {BannerPosition::Top, BannerPosition::BottomLeft, BannerPosition::BottomRight,
                   BannerPosition::TopLeft, BannerPosition::TopRight})
        ads.HideBanner(p);
    ads.ShowBanner(BannerPosition::TopLeft);
    ads.ShowBanner(BannerPosition::TopRight);
    ads.ShowRectangleBanner(BannerPosition::BottomLeft);
    ads.ShowRectangleBanner(BannerPosition::BottomRight);
    ads.ShowInterstitial();
}

}  // namespace game::levelselect

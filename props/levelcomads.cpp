/*
 * Swaps banner layouts as the component is enabled and disabled, keeping no record of which
 * banners are up: both handlers simply hide the same five positions.
 */
#include "props/levelcomads.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/ad_service.h"

namespace game {

REGISTER_CLASS(levelcomads) {}

using engine::BannerPosition;

void levelcomads::OnEnable() {
    auto& ads = engine().ads();
    // The corners are hidden as well before being shown, so the layout is built from the same
    // start whatever was up.
    ads.HideBanner(BannerPosition::Top);
    ads.HideBanner(BannerPosition::BottomRight);
    ads.HideBanner(BannerPosition::BottomLeft);
    ads.HideBanner(BannerPosition::TopLeft);
    ads.HideBanner(BannerPosition::TopRight);
    ads.ShowBanner(BannerPosition::TopLeft);
    ads.ShowBanner(BannerPosition::TopRight);
    ads.ShowBanner(BannerPosition::BottomLeft);
    ads.ShowBanner(BannerPosition::BottomRight);
    // Requested on every enable, so a panel hidden and shown again asks for another one.
    ads.ShowInterstitial();
}

// Nothing is shown again here: the next layout comes from whatever the player does next.
void levelcomads::OnDisable() {
    auto& ads = engine().ads();
    // OnEnable leaves this one down, but other code may have put it up since.
    ads.HideBanner(BannerPosition::Top);
    ads.HideBanner(BannerPosition::TopLeft);
    ads.HideBanner(BannerPosition::TopRight);
    ads.HideBanner(BannerPosition::BottomLeft);
    ads.HideBanner(BannerPosition::BottomRight);
}

}  // namespace game

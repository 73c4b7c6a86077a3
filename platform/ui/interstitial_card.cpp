#include "platform/ui/interstitial_card.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/services/ad_service.h"

namespace engine::ui {

void InterstitialCard::update(Engine& engine) {
    const int asked = engine.ads().interstitials();
    // The record may be cleared (a scenario's `ads clear`): only a rise is a new request.
    if (enabled_ && asked > seen_) {
        open_ = true;
        openedAt_ = engine.time().realtime;
    }
    seen_ = asked;
}

bool InterstitialCard::closable(const Engine& engine) const {
    return open_ && engine.time().realtime - openedAt_ >= kInterstitialSeconds - 1e-9;
}

double InterstitialCard::secondsLeft(const Engine& engine) const {
    return std::max(0.0, kInterstitialSeconds - (engine.time().realtime - openedAt_));
}

ScreenBox InterstitialCard::closeBox(ScreenSize screen) {
    // In the safe area's corner: no notch over the one button that closes the card.
    const double s = layoutScale(screen);
    const ScreenBox safe = safeArea(screen);
    return {safe.x + safe.width - 96 * s, safe.y + 24 * s, 72 * s, 72 * s};
}

void InterstitialCard::press(const Engine& engine, bool onButton) {
    if (onButton && closable(engine)) open_ = false;
}

}  // namespace engine::ui

/*
 * Tracks which banners and rectangle banners are up, one flag per position, and logs each show or
 * hide request as text. Repeating a call leaves the flags as they are but adds another log entry.
 */
#include "platform/services/ad_service.h"

namespace engine {

namespace {
// Must follow the order of `BannerPosition`: both conversions below use the enum value as the
// index.
constexpr const char* kNames[kBannerPositions] = {"Top", "TopLeft", "TopRight", "BottomLeft", "BottomRight"};
}

const char* toString(BannerPosition position) {
    return kNames[static_cast<int>(position)];
}

bool parseBannerPosition(const std::string& text, BannerPosition& out) {
    // The match is exact, including case; `out` keeps its old value when nothing matches.
    for (int i = 0; i < kBannerPositions; ++i) {
        if (text == kNames[i]) {
            out = static_cast<BannerPosition>(i);
            return true;
        }
    }
    return false;
}

void AdService::ShowBanner(BannerPosition position) {
    banners_[index(position)] = true;
    calls_.push_back(std::string("ShowBanner(") + toString(position) + ")");
}

void AdService::HideBanner(BannerPosition position) {
    // Hiding a banner takes down the rectangle banner at the same corner too: one ad slot per corner.
    banners_[index(position)] = false;
    rectangles_[index(position)] = false;
    calls_.push_back(std::string("HideBanner(") + toString(position) + ")");
}

void AdService::ShowRectangleBanner(BannerPosition position) {
    if (position == BannerPosition::BottomLeft || position == BannerPosition::BottomRight)
        rectangles_[index(position)] = true;
    calls_.push_back(std::string("ShowRectangleBanner(") + toString(position) + ")");
}

void AdService::ShowInterstitial() {
    ++interstitials_;
    calls_.push_back("ShowInterstitial()");
}

// The banner flags are deliberately not reset here.
void AdService::clearRecord() {
    calls_.clear();
    interstitials_ = 0;
}

}  // namespace engine

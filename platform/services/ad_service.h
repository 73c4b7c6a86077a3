#pragma once

// The ad service: one shared instance per process. Headless and on desktop there is no ad network; the
// service keeps which banners are up and a record of every call, which the scenario runner checks and a
// real window draws as placeholders.

#include <array>
#include <string>
#include <vector>

namespace engine {

enum class BannerPosition { Top, TopLeft, TopRight, BottomLeft, BottomRight };
constexpr int kBannerPositions = 5;
const char* toString(BannerPosition position);
bool parseBannerPosition(const std::string& text, BannerPosition& out);

class AdService {
  public:
    void ShowBanner(BannerPosition position);
    void HideBanner(BannerPosition position);
    // Rectangle banners exist at BottomLeft and BottomRight only; other positions are recorded and ignored.
    void ShowRectangleBanner(BannerPosition position);
    void ShowInterstitial();

    bool bannerShown(BannerPosition position) const { return banners_[index(position)]; }
    bool rectangleShown(BannerPosition position) const { return rectangles_[index(position)]; }
    int interstitials() const { return interstitials_; }
    // Calls since the start or the last clear, as "ShowBanner(Top)", "ShowInterstitial()".
    const std::vector<std::string>& calls() const { return calls_; }
    // Forgets the record of calls and the interstitial count; what is shown stays shown.
    void clearRecord();

  private:
    static int index(BannerPosition p) { return static_cast<int>(p); }

    std::array<bool, kBannerPositions> banners_{};
    std::array<bool, kBannerPositions> rectangles_{};
    int interstitials_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace engine

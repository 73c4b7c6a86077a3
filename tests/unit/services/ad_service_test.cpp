/*
 * Drives the ad service directly and compares its two sides: the state, which tells what is up at
 * a position, and the record, which holds the text of the calls in order. The two are kept apart,
 * so clearing the record leaves banners up, and a call that shows nothing is still recorded.
 */
#include <gtest/gtest.h>

#include "platform/services/ad_service.h"

namespace {

using engine::AdService;
using engine::BannerPosition;

TEST(AdService, KeepsWhatIsShownAndARecordOfEveryCall) {
    AdService ads;
    ads.ShowBanner(BannerPosition::Top);
    ads.ShowBanner(BannerPosition::TopLeft);
    ads.HideBanner(BannerPosition::Top);
    ads.ShowInterstitial();
    EXPECT_FALSE(ads.bannerShown(BannerPosition::Top));
    EXPECT_TRUE(ads.bannerShown(BannerPosition::TopLeft));
    EXPECT_EQ(ads.interstitials(), 1);
    // A banner that was shown and then hidden leaves two entries, not none.
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{"ShowBanner(Top)", "ShowBanner(TopLeft)",
                                                     "HideBanner(Top)", "ShowInterstitial()"}));

    // Forgetting the record leaves the banners where they are.
    ads.clearRecord();
    EXPECT_TRUE(ads.calls().empty());
    EXPECT_EQ(ads.interstitials(), 0);
    EXPECT_TRUE(ads.bannerShown(BannerPosition::TopLeft));
}

TEST(AdService, RectangleBannersLiveInTheBottomCornersAndGoWithTheirCornersBanner) {
    AdService ads;
    ads.ShowRectangleBanner(BannerPosition::BottomLeft);
    ads.ShowRectangleBanner(BannerPosition::TopRight);  // no rectangle slot there: recorded, nothing shown
    EXPECT_TRUE(ads.rectangleShown(BannerPosition::BottomLeft));
    EXPECT_FALSE(ads.rectangleShown(BannerPosition::TopRight));
    EXPECT_EQ(ads.calls().back(), "ShowRectangleBanner(TopRight)");

    // A level's own layout hides every corner before it shows its banner; that must leave no rectangle up.
    ads.HideBanner(BannerPosition::BottomLeft);
    // The rectangle goes although no plain banner was up in that corner.
    EXPECT_FALSE(ads.rectangleShown(BannerPosition::BottomLeft));
}

TEST(AdService, PositionNamesReadBackExactly) {
    for (const char* name : {"Top", "TopLeft", "TopRight", "BottomLeft", "BottomRight"}) {
        BannerPosition p;
        ASSERT_TRUE(engine::parseBannerPosition(name, p)) << name;
        EXPECT_STREQ(engine::toString(p), name);
    }
    BannerPosition p;
    // Names must match in case and in full: "Bottom" merely begins two of them.
    EXPECT_FALSE(engine::parseBannerPosition("top", p));
    EXPECT_FALSE(engine::parseBannerPosition("Bottom", p));
}

}  // namespace

/*
 * Checks which ad calls a result panel makes as it is shown, hidden or unloaded with its scene.
 * Showing it first hides all five banners, then puts up the four corners and asks for an
 * interstitial; hiding it takes all five down. The tests compare the ad service's recorded calls
 * in exact order and also ask which banners are up.
 */
#include <gtest/gtest.h>

#include "platform/services/ad_service.h"
#include "props/levelcomads.h"
#include "unit/props/prop_scene.h"

namespace props_test {
namespace {

using engine::BannerPosition;

// The order is part of the check. Hides are recorded even for corners that were not up, which is
// why all five appear before the first show.
const std::vector<std::string> kShown = {
    "HideBanner(Top)",         "HideBanner(BottomRight)", "HideBanner(BottomLeft)", "HideBanner(TopLeft)",
    "HideBanner(TopRight)",    "ShowBanner(TopLeft)",     "ShowBanner(TopRight)",   "ShowBanner(BottomLeft)",
    "ShowBanner(BottomRight)", "ShowInterstitial()"};
// Hiding goes through the banners in a different order from the hides at the start of kShown, so
// the two lists can't share entries.
const std::vector<std::string> kHidden = {"HideBanner(Top)", "HideBanner(TopLeft)", "HideBanner(TopRight)",
                                          "HideBanner(BottomLeft)", "HideBanner(BottomRight)"};
constexpr BannerPosition kAll[] = {BannerPosition::Top, BannerPosition::TopLeft, BannerPosition::TopRight,
                                   BannerPosition::BottomLeft, BannerPosition::BottomRight};

class levelcomadsTest : public PropSceneTest {
  protected:
    // The panel starts inactive, so starting the scene must not trigger it. The top banner goes up
    // after that, giving a shown panel something to take down, and clearing the record keeps this
    // setup call out of the expected lists.
    void SetUp() override {
        panel = &scene().createRoot("ResultPanel", false);
        panel->addComponent<game::levelcomads>();
        go();
        engine.ads().ShowBanner(BannerPosition::Top);  // the layout of play
        engine.ads().clearRecord();
    }
    engine::GameObject* panel = nullptr;
};

TEST_F(levelcomadsTest, HiddenPanelInTheSceneCallsNothing) {
    engine.runFrame();
    EXPECT_TRUE(engine.ads().calls().empty());
}

TEST_F(levelcomadsTest, ShowingThePanelPutsUpTheFourCornersAndAnInterstitial) {
    panel->SetActive(true);
    EXPECT_EQ(engine.ads().calls(), kShown);
    EXPECT_FALSE(engine.ads().bannerShown(BannerPosition::Top));
    for (auto p : {BannerPosition::TopLeft, BannerPosition::TopRight, BannerPosition::BottomLeft,
                   BannerPosition::BottomRight})
        EXPECT_TRUE(engine.ads().bannerShown(p)) << engine::toString(p);
    EXPECT_EQ(engine.ads().interstitials(), 1);
}

TEST_F(levelcomadsTest, HidingThePanelTakesEveryBannerDown) {
    panel->SetActive(true);
    engine.ads().clearRecord();
    panel->SetActive(false);
    EXPECT_EQ(engine.ads().calls(), kHidden);
    for (auto p : kAll) EXPECT_FALSE(engine.ads().bannerShown(p)) << engine::toString(p);
}

// The record is not cleared between steps, so it must hold the show, hide and show sequences back
// to back, with nothing dropped or added the second time.
TEST_F(levelcomadsTest, EachShowingAsksForItsOwnInterstitial) {
    panel->SetActive(true);
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(engine.ads().interstitials(), 2);
    std::vector<std::string> expected = kShown;
    expected.insert(expected.end(), kHidden.begin(), kHidden.end());
    expected.insert(expected.end(), kShown.begin(), kShown.end());
    EXPECT_EQ(engine.ads().calls(), expected);
}

TEST_F(levelcomadsTest, LeavingTheSceneWhileShownTakesTheBannersDown) {
    panel->SetActive(true);
    engine.ads().clearRecord();
    // The panel is never hidden by the test: leaving the scene alone must produce the same calls
    // as hiding it. Afterwards only the ad service is asked, as the panel belonged to the scene
    // just left.
    ASSERT_FALSE(engine.loadSceneNow(mode1_test::kMenuScene));
    EXPECT_EQ(engine.ads().calls(), kHidden);
    for (auto p : kAll) EXPECT_FALSE(engine.ads().bannerShown(p)) << engine::toString(p);
}

}  // namespace
}  // namespace props_test

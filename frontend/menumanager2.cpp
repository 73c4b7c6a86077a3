/*
 * Turns the mode 2 menu's button presses into panel switches and calls to the shared start,
 * showroom and level-select code, which get kMenuMode2 and this controller's fields. Awake
 * prepares the store before Start and Update read it. Presses arrive as strings, and one that
 * matches no branch does nothing. A level press keeps its number in a static, and the delayed
 * scene load comes back through abcd.
 */
#include "frontend/menumanager2.h"

#include "frontend/level_select.h"
#include "frontend/menu_start.h"
#include "frontend/outbound_links.h"
#include "frontend/scene_numbers.h"
#include "frontend/showroom.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/ad_service.h"
#include "platform/services/app_services.h"
#include "progress/keys.h"

namespace game {

// The command lists repeat the strings that the if chains below compare against, so the two have
// to be kept in step.
REGISTER_CLASS(menumanager2) {
    c.field("MenuPanel2", &menumanager2::MenuPanel2)
        .field("CarSelectionpanel2", &menumanager2::CarSelectionpanel2)
        .field("LevelSelectionPanel2", &menumanager2::LevelSelectionPanel2)
        .field("LoadingPanel2", &menumanager2::LoadingPanel2)
        .field("ExitPanel2", &menumanager2::ExitPanel2)
        .field("modepanel2", &menumanager2::modepanel2)
        .field("SettingPanel2", &menumanager2::SettingPanel2)
        .field("On12", &menumanager2::On12)
        .field("Off12", &menumanager2::Off12)
        .field("priceshowiamge2", &menumanager2::priceshowiamge2)
        .field("Cash2", &menumanager2::Cash2)
        .field("price2", &menumanager2::price2)
        .field("BuyMessage2", &menumanager2::BuyMessage2)
        .field("Trucks2", &menumanager2::Trucks2)
        .field("Sellect2", &menumanager2::Sellect2)
        .field("Buyy2", &menumanager2::Buyy2)
        .field("TruckIndex2", &menumanager2::TruckIndex2)
        .field("myclip2", &menumanager2::myclip2)
        .field("price12", &menumanager2::price12)
        .op("MenuFunction2", &menumanager2::MenuFunction2,
            {"Play", "RateUs", "PrivacyPolicy", "Exit", "Next", "backtocarmenu", "mode2", "backmode2",
             "backmode3", "Back", "No", "Yes", "Setting", "back", "back1", "CheckOn", "CheckOff"})
        .op("TrckSelection", &menumanager2::TrckSelection)
        .op("ArrowFunction2", &menumanager2::ArrowFunction2, {"Left2", "Right2"})
        .op("Selection12", &menumanager2::Selection12, {"select2", "Buy2"})
        .op("Levels2", &menumanager2::Levels2)
        .op("abcd", &menumanager2::abcd)
        .op("ModeCity", &menumanager2::ModeCity)
        .op("backfrommenu", &menumanager2::backfrommenu)
        .staticField("LevelSelectionNo2", &menumanager2::LevelSelectionNo2)
        .slot(&menumanager2::insta2, "insta2");
}

namespace {
using engine::BannerPosition;
}  // namespace

void menumanager2::Awake() {
    insta2.claim(this);
    // Also marks Trucks2[0] as owned, so the showroom has a truck that can be selected before any
    // purchase.
    menustart::prepareStore(engine().store(), Trucks2, kMenuMode2);
}

void menumanager2::Start() {
    menustart::start(engine(), kMenuMode2, On12, Off12, myclip2);
}

void menumanager2::Update() {
    // Read from the store each frame, so a purchase shows up here without the showroom code
    // touching this label.
    Cash2->text = std::to_string(engine().store().ReadInt(keys::score2));
}

void menumanager2::MenuFunction2(std::string Btn) {
    auto& ads = engine().ads();
    if (Btn == "Play") {
        MenuPanel2->SetActive(false);
        modepanel2->SetActive(true);
        // Sets up the truck, price and buttons while the player is still choosing a mode; "mode2"
        // then only has to show the showroom panel.
        TrckSelection();
    } else if (Btn == "RateUs") {
        links::open(engine(), links::storePage);
    } else if (Btn == "PrivacyPolicy") {
        links::open(engine(), links::privacyPolicy);
    } else if (Btn == "Exit") {
        ExitPanel2->SetActive(true);
    } else if (Btn == "Next") {
        CarSelectionpanel2->SetActive(false);
        LevelSelectionPanel2->SetActive(true);
    } else if (Btn == "backtocarmenu") {
        CarSelectionpanel2->SetActive(true);
        LevelSelectionPanel2->SetActive(false);
        // These are the two banners that showroom::select puts up together with the level select.
        ads.HideBanner(BannerPosition::BottomLeft);
        ads.HideBanner(BannerPosition::BottomRight);
    } else if (Btn == "mode2") {
        CarSelectionpanel2->SetActive(true);
        modepanel2->SetActive(false);
        MenuPanel2->SetActive(false);
    } else if (Btn == "backmode2") {
        CarSelectionpanel2->SetActive(false);
        modepanel2->SetActive(false);
        MenuPanel2->SetActive(true);
    } else if (Btn == "backmode3") {
        CarSelectionpanel2->SetActive(true);
        LevelSelectionPanel2->SetActive(false);
        MenuPanel2->SetActive(false);
    } else if (Btn == "Back") {
        LevelSelectionPanel2->SetActive(false);
        CarSelectionpanel2->SetActive(true);
    } else if (Btn == "No") {
        // Back to exactly the top banner of the menu.
        ExitPanel2->SetActive(false);
        for (auto p : {BannerPosition::BottomLeft, BannerPosition::BottomRight, BannerPosition::TopLeft,
                       BannerPosition::TopRight, BannerPosition::Top})
            ads.HideBanner(p);
        ads.ShowBanner(BannerPosition::Top);
    } else if (Btn == "Yes") {
        engine().app().Quit();
    } else if (Btn == "Setting") {
        SettingPanel2->SetActive(true);
        ads.HideBanner(BannerPosition::Top);
    } else if (Btn == "back") {
        MenuPanel2->SetActive(true);
        SettingPanel2->SetActive(false);
    } else if (Btn == "back1") {
        LevelSelectionPanel2->SetActive(false);
        MenuPanel2->SetActive(true);
        CarSelectionpanel2->SetActive(false);
        // showroom::open activates the stored truck and does not switch off another. Without this
        // loop, a truck browsed to earlier could stand beside it at the next "Play".
        for (auto& truck : Trucks2) truck->SetActive(false);
    } else if (Btn == "CheckOn") {
        On12->SetActive(false);
        Off12->SetActive(true);
        // menustart::start reads 1 as Off12 shown and On12 hidden, so the indicators come up the
        // same way next time.
        engine().store().WriteInt(keys::Control2, 1);
    } else if (Btn == "CheckOff") {
        On12->SetActive(true);
        Off12->SetActive(false);
        // 0 is also what prepareStore writes for a missing key, which makes this the default
        // scheme.
        engine().store().WriteInt(keys::Control2, 0);
    }
}

// --- showroom -----------------------------------------------------------------------------------

showroom::View menumanager2::showroomView() {
    // The order must follow View's members: price12 is the table of prices, price2 the label. The
    // View holds references, so a write to its index changes TruckIndex2, and it must not outlive
    // this controller.
    return {Trucks2,
            TruckIndex2,
            price12,
            price2,
            priceshowiamge2,
            Sellect2,
            Buyy2,
            BuyMessage2,
            CarSelectionpanel2,
            LevelSelectionPanel2};
}

void menumanager2::TrckSelection() {
    // Mode 2 cycles through three trucks, so Trucks2 and price12 each need entries 0 to 2.
    showroom::open(*this, showroomView(), kMenuMode2);
}

void menumanager2::ArrowFunction2(std::string btn) {
    // Other strings are dropped here, so the last argument only has to tell left from right;
    // "Right2" passes false.
    if (btn == "Left2" || btn == "Right2")
        showroom::browse(engine(), showroomView(), kMenuMode2, btn == "Left2");
}

void menumanager2::Selection12(std::string btn) {
    // Buying does not select: after "Buy2" the truck still needs "select2" before it is stored as
    // the choice.
    if (btn == "select2")
        showroom::select(engine(), showroomView(), kMenuMode2);
    else if (btn == "Buy2")
        showroom::buy(engine(), showroomView(), kMenuMode2);
}

// --- level select -------------------------------------------------------------------------------

void menumanager2::Levels2(int trcukno2) {
    // Kept in a static so that the number survives the scene load that follows.
    LevelSelectionNo2 = trcukno2;
    levelselect::startLoading(*this, LevelSelectionPanel2, LoadingPanel2, kMenuMode2);
}

void menumanager2::abcd() {
    // Called by name once the wait is over; a rename has to reach the registration above and
    // kMenuMode2.loadOp as well.
    engine().LoadScene(kMenuMode2.levelScene);
}

void menumanager2::ModeCity() {
    // Loads at once, with no loading panel or wait.
    engine().LoadScene(scenes::kCity);
}

void menumanager2::backfrommenu() {
    engine().LoadScene(scenes::kMenu);
}

}  // namespace game

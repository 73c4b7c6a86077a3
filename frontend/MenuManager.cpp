/*
 * Turns the button strings of the mode 1 menu into panel switches, banner changes, stored settings
 * and scene loads. MenuFunction works directly on the panel fields, while the showroom and level
 * methods are thin: they hand the component's fields and kMenuMode1 to shared functions.
 * TruckIndex and the store carry state between presses, and LevelSelectionNo carries the chosen
 * level out of the scene. Awake prepares the store that Update then reads for the balance.
 */
#include "frontend/MenuManager.h"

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

// The lists name the command strings of each op and must agree letter for letter with the
// comparisons in the methods below. Case counts: Back, back, back1 and Back4 are four different
// commands.
REGISTER_CLASS(MenuManager) {
    c.field("MenuPanel", &MenuManager::MenuPanel)
        .field("CarSelectionpanel", &MenuManager::CarSelectionpanel)
        .field("LevelSelectionPanel", &MenuManager::LevelSelectionPanel)
        .field("LoadingPanel", &MenuManager::LoadingPanel)
        .field("ExitPanel", &MenuManager::ExitPanel)
        .field("modepanel", &MenuManager::modepanel)
        .field("SettingPanel", &MenuManager::SettingPanel)
        .field("On1", &MenuManager::On1)
        .field("Off1", &MenuManager::Off1)
        .field("priceshowiamge", &MenuManager::priceshowiamge)
        .field("Cash", &MenuManager::Cash)
        .field("price", &MenuManager::price)
        .field("BuyMessage", &MenuManager::BuyMessage)
        .field("Trucks", &MenuManager::Trucks)
        .field("Sellect", &MenuManager::Sellect)
        .field("Buyy", &MenuManager::Buyy)
        .field("TruckIndex", &MenuManager::TruckIndex)
        .field("myclip", &MenuManager::myclip)
        .field("price1", &MenuManager::price1)
        .op("MenuFunction", &MenuManager::MenuFunction,
            {"Play", "RateUs", "MOOORe", "PrivacyPolicy", "CarParkingAdd", "TruckCargoAdd", "Exit", "Next",
             "mode1", "Back", "Back4", "No", "Yes", "Setting", "back", "back1", "CheckOn", "CheckOff"})
        .op("TrckSelection", &MenuManager::TrckSelection)
        .op("ArrowFunction", &MenuManager::ArrowFunction, {"Left", "Right"})
        .op("Selection1", &MenuManager::Selection1, {"select", "Buy"})
        .op("Levels", &MenuManager::Levels)
        .op("abc", &MenuManager::abc)
        .op("ModeCity", &MenuManager::ModeCity)
        .staticField("LevelSelectionNo", &MenuManager::LevelSelectionNo)
        .slot(&MenuManager::insta, "insta");
}

namespace {
using engine::BannerPosition;
}  // namespace

void MenuManager::Awake() {
    insta.claim(this);
    menustart::prepareStore(engine().store(), Trucks, kMenuMode1);
}

void MenuManager::Start() {
    menustart::start(engine(), kMenuMode1, On1, Off1, myclip);
}

void MenuManager::Update() {
    // The balance is read from the store each frame and not cached, so a purchase shows up here
    // without the showroom having to notify the label.
    Cash->text = std::to_string(engine().store().ReadInt(keys::score));
}

// Compares the whole string and runs at most one branch; a string that matches none changes
// nothing.
void MenuManager::MenuFunction(std::string Btn) {
    auto& ads = engine().ads();
    if (Btn == "Play") {
        MenuPanel->SetActive(false);
        modepanel->SetActive(true);
        // The showroom is already opened here, while the mode choice comes up; the mode1 branch
        // later just activates its panel and does not call this again.
        TrckSelection();
    } else if (Btn == "RateUs") {
        links::open(engine(), links::storePage);
    } else if (Btn == "MOOORe") {
        links::open(engine(), links::developerPage);
    } else if (Btn == "PrivacyPolicy") {
        links::open(engine(), links::privacyPolicy);
    } else if (Btn == "CarParkingAdd") {
        links::open(engine(), links::carParkingGame);
    } else if (Btn == "TruckCargoAdd") {
        links::open(engine(), links::truckGame);
    } else if (Btn == "Exit") {
        // The quit question swaps the top banner for the four corner ones.
        ExitPanel->SetActive(true);
        // All five positions are hidden first, so the four shown next start from the same state
        // whichever banners were up before.
        for (auto p : {BannerPosition::Top, BannerPosition::BottomLeft, BannerPosition::BottomRight,
                       BannerPosition::TopLeft, BannerPosition::TopRight})
            ads.HideBanner(p);
        for (auto p : {BannerPosition::TopLeft, BannerPosition::TopRight, BannerPosition::BottomLeft,
                       BannerPosition::BottomRight})
            ads.ShowBanner(p);
    } else if (Btn == "Next") {
        CarSelectionpanel->SetActive(false);
        LevelSelectionPanel->SetActive(true);
    } else if (Btn == "mode1") {
        CarSelectionpanel->SetActive(true);
        modepanel->SetActive(false);
        MenuPanel->SetActive(false);
    } else if (Btn == "Back") {
        LevelSelectionPanel->SetActive(false);
        CarSelectionpanel->SetActive(true);
        ads.HideBanner(BannerPosition::BottomLeft);
        ads.HideBanner(BannerPosition::BottomRight);
    } else if (Btn == "Back4") {
        modepanel->SetActive(false);
        MenuPanel->SetActive(true);
    } else if (Btn == "No") {
        // Back to exactly the top banner of the menu.
        ExitPanel->SetActive(false);
        for (auto p : {BannerPosition::BottomLeft, BannerPosition::BottomRight, BannerPosition::TopLeft,
                       BannerPosition::TopRight, BannerPosition::Top})
            ads.HideBanner(p);
        ads.ShowBanner(BannerPosition::Top);
    } else if (Btn == "Yes") {
        engine().app().Quit();
    } else if (Btn == "Setting") {
        SettingPanel->SetActive(true);
        ads.HideBanner(BannerPosition::Top);
    } else if (Btn == "back") {
        MenuPanel->SetActive(true);
        SettingPanel->SetActive(false);
        ads.HideBanner(BannerPosition::BottomLeft);
        ads.HideBanner(BannerPosition::BottomRight);
    } else if (Btn == "back1") {
        LevelSelectionPanel->SetActive(false);
        MenuPanel->SetActive(true);
        CarSelectionpanel->SetActive(false);
        // The trucks are references of their own beside the showroom panel, so each is switched
        // off by itself and not left to the panel.
        for (auto& truck : Trucks) truck->SetActive(false);
    } else if (Btn == "CheckOn") {
        On1->SetActive(false);
        Off1->SetActive(true);
        // The settings page reads the same key, with 1 as the wheel and any other value as the
        // buttons.
        engine().store().WriteInt(keys::Control, 1);
    } else if (Btn == "CheckOff") {
        On1->SetActive(true);
        Off1->SetActive(false);
        engine().store().WriteInt(keys::Control, 0);
    }
}

// --- showroom -----------------------------------------------------------------------------------

showroom::View MenuManager::showroomView() {
    // The values are matched by position, so this order has to follow the declaration of
    // showroom::View. price1 is the array of amounts and price the label that shows one.
    return {Trucks,
            TruckIndex,
            price1,
            price,
            priceshowiamge,
            Sellect,
            Buyy,
            BuyMessage,
            CarSelectionpanel,
            LevelSelectionPanel};
}

void MenuManager::TrckSelection() {
    showroom::open(*this, showroomView(), kMenuMode1);
}

void MenuManager::ArrowFunction(std::string btn) {
    // Without this test an unknown string would count as Right, since browse gets just a flag that
    // is true for Left.
    if (btn == "Left" || btn == "Right")
        showroom::browse(engine(), showroomView(), kMenuMode1, btn == "Left");
}

void MenuManager::Selection1(std::string btn) {
    if (btn == "select")
        showroom::select(engine(), showroomView(), kMenuMode1);
    else if (btn == "Buy")
        showroom::buy(engine(), showroomView(), kMenuMode1);
}

// --- level select -------------------------------------------------------------------------------

void MenuManager::Levels(int trcukno) {
    // The number goes into the static before loading starts, because this component belongs to the
    // menu scene while the static outlives it.
    LevelSelectionNo = trcukno;
    levelselect::startLoading(*this, LevelSelectionPanel, LoadingPanel, kMenuMode1);
}

void MenuManager::abc() {
    // Loads at once, without the loading panel, and leaves LevelSelectionNo at its last value.
    engine().LoadScene(kMenuMode1.levelScene);
}

void MenuManager::ModeCity() {
    // The city's scene number does not come from kMenuMode1, and no level number is set for it.
    engine().LoadScene(scenes::kCity);
}

}  // namespace game

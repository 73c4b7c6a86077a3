#pragma once

// The mode 1 menu controller, on an object of the menu scene. The menu's buttons send it command
// strings (`MenuFunction`), which show and hide the panels, open the outbound links, record the control
// scheme, ask before quitting and put up the banners of the panel now on screen. It also runs the mode 1
// truck showroom (browse, buy, select) and the level select, which loads the mode 1 level scene six
// seconds after a level button is pressed. The mode 2 controller `menumanager2` is its twin; the two
// never read each other's fields, statics or keys.

#include <string>

#include "frontend/showroom.h"
#include "platform/components/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/static_slot.h"
#include "platform/ui/widgets.h"

namespace game {

class MenuManager : public engine::Component {
  public:
    static inline engine::StaticSlot<MenuManager> insta{"MenuManager.insta"};
    // The level number chosen in the level select; raised by "Next". Lives as long as the process.
    static inline int LevelSelectionNo = 0;

    engine::Ref<engine::GameObject> MenuPanel;
    engine::Ref<engine::GameObject> CarSelectionpanel;    // the truck showroom
    engine::Ref<engine::GameObject> LevelSelectionPanel;  // the level select
    engine::Ref<engine::GameObject> LoadingPanel;         // up while a level loads
    engine::Ref<engine::GameObject> ExitPanel;            // the quit confirmation
    engine::Ref<engine::GameObject> modepanel;            // the choice of game mode
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::GameObject> On1;             // control-scheme indicator, shown after "CheckOff"
    engine::Ref<engine::GameObject> Off1;            // control-scheme indicator, shown after "CheckOn"
    engine::Ref<engine::GameObject> priceshowiamge;  // the showroom's price badge
    engine::Ref<engine::Text> Cash;                  // the mode 1 points balance
    engine::Ref<engine::Text> price;
    // The showroom's message line: points missing for a purchase, or the purchase confirmed.
    engine::Ref<engine::Text> BuyMessage;                   // price of the truck on show
    engine::Array<engine::Ref<engine::GameObject>> Trucks;  // same order as the level scene's list
    engine::Ref<engine::Button> Sellect;
    engine::Ref<engine::Button> Buyy;
    int TruckIndex = 0;                       // the truck on show
    engine::Ref<engine::AudioSource> myclip;  // menu music
    engine::Array<int> price1;                // points per truck, by truck index

    void Awake() override;
    void Start() override;
    void Update() override;

    void MenuFunction(std::string Btn);

    // Showroom.
    void TrckSelection();
    void ArrowFunction(std::string btn);
    void Selection1(std::string btn);

    // Level select.
    void Levels(int trcukno);
    void abc();
    void ModeCity();

  private:
    showroom::View showroomView();
};

}  // namespace game

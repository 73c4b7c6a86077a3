#pragma once

// The mode 2 menu controller: the twin of `MenuManager` on the mode 2 names, keys and showroom, with
// the differences of its own command list (no developer or other-game links, no ads around the quit
// question or the "Back" and "back" paths, three ways back from the level select). It also loads the
// menu again (`backfrommenu`) for the scenes that offer a way back to it.

#include <string>

#include "frontend/showroom.h"
#include "platform/components/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/static_slot.h"
#include "platform/ui/widgets.h"

namespace game {

class menumanager2 : public engine::Component {
  public:
    static inline engine::StaticSlot<menumanager2> insta2{"menumanager2.insta2"};
    // The level number chosen in the mode 2 level select; raised by "Next". Lives as long as the process.
    static inline int LevelSelectionNo2 = 0;

    engine::Ref<engine::GameObject> MenuPanel2;
    engine::Ref<engine::GameObject> CarSelectionpanel2;    // the truck showroom
    engine::Ref<engine::GameObject> LevelSelectionPanel2;  // the level select
    engine::Ref<engine::GameObject> LoadingPanel2;         // up while a level loads
    engine::Ref<engine::GameObject> ExitPanel2;            // the quit confirmation
    engine::Ref<engine::GameObject> modepanel2;            // the choice of game mode
    engine::Ref<engine::GameObject> SettingPanel2;
    engine::Ref<engine::GameObject> On12;             // control-scheme indicator, shown after "CheckOff"
    engine::Ref<engine::GameObject> Off12;            // control-scheme indicator, shown after "CheckOn"
    engine::Ref<engine::GameObject> priceshowiamge2;  // the showroom's price badge
    engine::Ref<engine::Text> Cash2;                  // the mode 2 points balance
    engine::Ref<engine::Text> price2;
    // The showroom's message line: points missing for a purchase, or the purchase confirmed.
    engine::Ref<engine::Text> BuyMessage2;                   // price of the truck on show
    engine::Array<engine::Ref<engine::GameObject>> Trucks2;  // same order as the level scene's list
    engine::Ref<engine::Button> Sellect2;
    engine::Ref<engine::Button> Buyy2;
    int TruckIndex2 = 0;                       // the truck on show
    engine::Ref<engine::AudioSource> myclip2;  // menu music
    engine::Array<int> price12;                // points per truck, by truck index

    void Awake() override;
    void Start() override;
    void Update() override;

    void MenuFunction2(std::string Btn);

    // Showroom.
    void TrckSelection();
    void ArrowFunction2(std::string btn);
    void Selection12(std::string btn);

    // Level select.
    void Levels2(int trcukno2);
    void abcd();
    void ModeCity();
    void backfrommenu();

  private:
    showroom::View showroomView();
};

}  // namespace game

#pragma once

// The driving HUD of both modes and the city: it reads the truck in play and the level's own labels
// and writes the readouts the level scripts do not: the speed (digits and dial), the gear, whether the
// engine runs, the level's name, the distance to the next target and the minimap. It also gives the
// countdown its warning colour in the last seconds and the points their pulse when they change. It
// only writes what it is given: any field left empty is a readout the scene does not show.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "play/hud_readouts.h"

namespace game {

class DriveHud : public engine::Component {
  public:
    engine::Ref<engine::GameObject> speedText;  // a label: km/h as digits
    engine::Ref<engine::GameObject> speedDial;  // a Dial, full at dialKmh
    double dialKmh = 100;
    engine::Ref<engine::GameObject> gearText;
    engine::Ref<engine::GameObject> engineIcon;  // an Image: "EngineOn" green, "EngineOff" grey
    engine::Ref<engine::GameObject> levelText;
    engine::Ref<engine::GameObject> levels;  // the level roots: the active one names the level
    std::string levelTitle = "Level";
    engine::Ref<engine::GameObject> timerText;  // the countdown's own label, read and coloured
    int warnSeconds = 30;
    engine::Ref<engine::GameObject> pointsText;  // the points label, read and pulsed
    engine::Ref<engine::GameObject> distanceText;
    engine::Ref<engine::GameObject> distancePanel;  // shown only while there is a target
    engine::Ref<engine::GameObject> minimap;        // a Minimap
    engine::Ref<engine::GameObject> mapRoot;        // where the roads and targets (MapMark) are found

    void Update() override;

  private:
    struct Mark {
        std::weak_ptr<engine::GameObject> object;
        bool road = false;
        int order = 0;
        double halfWidth = 0, halfLength = 0;
    };
    void collectMarks();
    const engine::GameObject* nextTarget(const engine::Vec3& from) const;

    std::vector<Mark> marks_;
    std::set<std::string> faulted_;  // wrong MapMark kinds already reported
    int framesToCollect_ = 0;
    double beat_ = 0;
    hud::PointsPulse pulse_;
};

}  // namespace game

#pragma once

// What tells the two menu controllers' showroom and level-select halves apart, one table per mode:
// the keys they read and write, how many trucks the showroom cycles through, the level scene a level
// button loads and the controller's own operation that loads it. Everything else those halves do is
// the same in both modes (frontend/menu_start.h, frontend/showroom.h, frontend/level_select.h).

#include <string>
#include <string_view>

#include "frontend/scene_numbers.h"
#include "progress/keys.h"

namespace game {

struct MenuMode {
    std::string_view score;         // the balance that buys trucks
    std::string_view carselection;  // where "select" stores the truck on show
    std::string_view control;       // the control scheme the settings write and the levels apply
    std::string (*unlockKey)(std::string_view truckName);
    int showroomTrucks;  // the arrows cycle through trucks 0 to showroomTrucks - 1, whatever the list holds
    // The showroom hides its buy button as it opens, before the lock check shows it for a locked truck.
    bool hidesBuyOnOpen;
    int levelScene;      // build index of the mode's level scene
    const char* loadOp;  // the controller's operation that loads it, called by name after the wait
};

inline const MenuMode kMenuMode1{keys::score, keys::carselection,   keys::Control, &keys::unlockKey, 2,
                                 false,       scenes::kMode1Levels, "abc"};
inline const MenuMode kMenuMode2{keys::score2, keys::carselection2,  keys::Control2, &keys::unlockKey2, 3,
                                 true,         scenes::kMode2Levels, "abcd"};

}  // namespace game

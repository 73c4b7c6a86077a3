#pragma once

// One mode 1 level button of the level select: on its first frame it reads its level number from
// its object's name and is pressable only once "LevelsUnlocked" has reached that number. The count is
// read once per menu load.

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class LevelUnlock : public engine::Component {
  public:
    std::string nam;   // the button object's name
    int levelnum = 0;  // that name read as a level number

    // Shown on the button while its level is locked (optional).
    engine::Ref<engine::GameObject> Lock;

    void Start() override;
};

}  // namespace game

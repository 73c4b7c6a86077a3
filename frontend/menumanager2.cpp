#include "frontend/menumanager2.h"

#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(menumanager2) {
    c.staticField("LevelSelectionNo2", &menumanager2::LevelSelectionNo2);
}

}  // namespace game

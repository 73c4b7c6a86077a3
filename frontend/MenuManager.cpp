#include "frontend/MenuManager.h"

#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(MenuManager) {
    c.staticField("LevelSelectionNo", &MenuManager::LevelSelectionNo);
}

}  // namespace game

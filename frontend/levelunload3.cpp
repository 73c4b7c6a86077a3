/*
 * Sets one mode 2 level button on its first frame.
 */
#include "frontend/levelunload3.h"

#include "frontend/level_button.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "progress/keys.h"

namespace game {

REGISTER_CLASS(levelunload3) {
    c.field("namw", &levelunload3::namw)
        .field("levelnumw", &levelunload3::levelnumw)
        .field("Lock", &levelunload3::Lock);
}

void levelunload3::Start() {
    namw = gameObject().name();
    // Throws for a name that is no number; showLock is then skipped and Lock stays as the scene
    // placed it.
    levelnumw = levelbutton::unlockByName(gameObject(), engine().store(), keys::LevelsUnlocked2);
    levelbutton::showLock(gameObject(), Lock.get());
}

}  // namespace game

/*
 * Start settles the button's lock state from the store, then passes the button and its Lock object
 * to showLock.
 */
#include "frontend/LevelUnlock.h"

#include "frontend/level_button.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "progress/keys.h"

namespace game {

REGISTER_CLASS(LevelUnlock) {
    c.field("nam", &LevelUnlock::nam)
        .field("levelnum", &LevelUnlock::levelnum)
        .field("Lock", &LevelUnlock::Lock);
}

void LevelUnlock::Start() {
    nam = gameObject().name();
    levelnum = levelbutton::unlockByName(gameObject(), engine().store(), keys::LevelsUnlocked);
    // Comes after unlockByName because it receives neither level nor count.
    levelbutton::showLock(gameObject(), Lock.get());
}

}  // namespace game

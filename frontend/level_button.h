#pragma once

// What both level-button scripts do on their first frame: read the level number from the button
// object's name and make the button pressable once the stored count of open levels reaches it.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/store/key_value_store.h"

namespace game::levelbutton {

// The name as a decimal integer ("0", "12", "-1"), or nothing when it is not one or leaves the int
// range ("Level1", "1a", "", " 1", "+1").
std::optional<int> levelNumberOf(std::string_view name);

// Sets the Button on `button` pressable exactly when the count under `unlockedKey` is at least the
// level number of its name, and returns that number. A name that is no number leaves the button not
// pressable and raises a data fault that names the object.
int unlockByName(engine::GameObject& button, engine::KeyValueStore& store, std::string_view unlockedKey);

// Shows `lock` (when there is one) exactly while the button cannot be pressed.
void showLock(engine::GameObject& button, engine::GameObject* lock);

}  // namespace game::levelbutton

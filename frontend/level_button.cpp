/*
 * Ties a button's pressable state to the number in its object name; showLock reads that state back
 * from the Button, so it belongs after unlockByName.
 */
#include "frontend/level_button.h"

#include <charconv>

#include "platform/core/data_fault.h"
#include "platform/ui/widgets.h"

namespace game::levelbutton {

std::optional<int> levelNumberOf(std::string_view name) {
    int value = 0;
    const char* first = name.data();
    const char* last = name.data() + name.size();
    if (first == last) return std::nullopt;
    auto [end, error] = std::from_chars(first, last, value, 10);
    // Parsing stops at the first foreign character: "1a" yields 1 but leaves end short of last, so
    // it is refused.
    if (error != std::errc() || end != last) return std::nullopt;
    return value;
}

int unlockByName(engine::GameObject& button, engine::KeyValueStore& store, std::string_view unlockedKey) {
    auto& control = button.requireComponent<engine::Button>();
    const auto number = levelNumberOf(button.name());
    if (!number) {
        // Set before the throw, so the button is already shut when the caller is cut short.
        control.interactable = false;
        throw engine::DataFault("level button " + button.path() +
                                ": its name is not a level number; it stays not pressable");
    }
    control.interactable = store.ReadInt(unlockedKey) >= *number;
    return *number;
}

void showLock(engine::GameObject& button, engine::GameObject* lock) {
    if (lock) lock->SetActive(!button.requireComponent<engine::Button>().interactable);
}

}  // namespace game::levelbutton

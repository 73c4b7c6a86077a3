/*
 * Looks up an action's bindings, gathers the buttons a player could press now, and picks one by
 * testing them with matches().
 */
#include "platform/input/button_shortcuts.h"

#include "platform/core/scene.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace engine::input {

bool matches(const ShortcutBinding& binding, const Button& button) {
    const ButtonBinding& bound = button.onClick;
    if (bound.op != binding.op) return false;
    if (binding.object && button.gameObject().name() != *binding.object) return false;
    if (!binding.text) return true;
    // A wanted text, even an empty one, rules out buttons whose argument is of another kind.
    return bound.arg.kind == ArgKind::Text && bound.arg.text == *binding.text;
}

Button* shortcutButton(const Scene& scene, const ShortcutTable& table, const std::string& action) {
    auto found = table.actions.find(action);
    if (found == table.actions.end()) return nullptr;
    std::vector<Button*> pressable;
    const GameObject* modal = ui::topModal(scene);
    scene.forEachObject([&](GameObject& object) {
        // True only skips this object; false would end the whole walk.
        if (!object.activeInHierarchy() || !ui::withinModal(object, modal)) return true;
        if (auto* button = object.getComponent<Button>(); button && button->enabled() && button->pressable())
            pressable.push_back(button);
        return true;
    });
    // Bindings outside, buttons inside: a lower button matching the first binding beats a topmost
    // one matching only the second.
    for (const ShortcutBinding& binding : found->second)
        for (auto it = pressable.rbegin(); it != pressable.rend(); ++it)
            if (matches(binding, **it)) return *it;
    return nullptr;
}

}  // namespace engine::input

/*
 * Both searches walk the layout backwards, because its later entries are drawn on top, and return
 * the first match or null.
 */
#include "platform/input/ui_hit_test.h"

#include "platform/components/ui.h"
#include "platform/core/game_object.h"

namespace engine::input {

Button* pressableButtonAt(const ScreenLayout& layout, double x, double y) {
    const auto& placed = layout.placed();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (!it->box.contains(x, y)) continue;
        Button* button = it->object->getComponent<Button>();
        // An object that fails this test does not block the point, so a label lying over a button
        // still lets the press through to it.
        if (button && button->enabled() && button->pressable()) return button;
    }
    return nullptr;
}

GameObject* objectAt(const ScreenLayout& layout, double x, double y) {
    const auto& placed = layout.placed();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->box.contains(x, y)) return it->object;
    return nullptr;
}

}  // namespace engine::input

#include "platform/ui/hit_test.h"

#include "platform/core/game_object.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace engine::ui {

Button* pressableButtonAt(const ScreenLayout& layout, double x, double y, const GameObject* modal) {
    const auto& placed = layout.placed();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        if (!it->box.contains(x, y) || !withinModal(*it->object, modal)) continue;
        Button* button = it->object->getComponent<Button>();
        if (button && button->enabled() && button->pressable()) return button;
    }
    return nullptr;
}

GameObject* objectAt(const ScreenLayout& layout, double x, double y, const GameObject* modal) {
    const auto& placed = layout.placed();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->box.contains(x, y) && withinModal(*it->object, modal)) return it->object;
    return nullptr;
}

}  // namespace engine::ui

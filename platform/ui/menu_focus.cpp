/*
 * Keeps the keyboard and gamepad focus as a weak reference to one button. Moving rebuilds the list
 * of reachable buttons from the scene each time, so no stored order can go stale, and reading the
 * focus checks again that the button can be pressed.
 */
#include "platform/ui/menu_focus.h"

#include <algorithm>
#include <vector>

#include "platform/components/screen_rect.h"
#include "platform/core/scene.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace engine::ui {

void MenuFocus::move(const Scene& scene, int step) {
    std::vector<Button*> buttons;
    const GameObject* modal = topModal(scene);
    scene.forEachObject([&](GameObject& object) {
        if (!object.activeInHierarchy() || !withinModal(object, modal)) return true;
        if (auto* button = object.getComponent<Button>();
            button && button->enabled() && button->pressable() && object.getComponent<ScreenRect>())
            buttons.push_back(button);
        return true;
    });
    // Leaving here also keeps the modulo below from dividing by zero.
    if (buttons.empty()) {
        focused_.reset();
        return;
    }
    // Signed, since stepping back from the first gives -1: with 3 buttons, (-1 % 3 + 3) % 3 = 2,
    // the last.
    const long long count = static_cast<long long>(buttons.size());
    const Button* now = focused();
    auto at = std::find(buttons.begin(), buttons.end(), now);
    long long index = 0;
    if (at == buttons.end())
        index = step >= 0 ? 0 : count - 1;
    else
        index = ((at - buttons.begin() + step) % count + count) % count;
    focused_ = buttons[static_cast<std::size_t>(index)]->shared_from_this();
}

void MenuFocus::focus(Button& button) {
    focused_ = button.shared_from_this();
}

Button* MenuFocus::focused() const {
    auto held = focused_.lock();
    // The cast holds because only buttons are ever stored in `focused_`.
    auto* button = static_cast<Button*>(held.get());
    return button && button->enabled() && button->pressable() ? button : nullptr;
}

}  // namespace engine::ui

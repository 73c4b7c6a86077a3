/*
 * Finds what a press or drag hits by walking the placed objects from last to first, so that the
 * topmost is met first. Buttons get two passes: an exact one over the drawn boxes, then one over
 * enlarged boxes for small buttons, reached only when the first finds nothing.
 */
#include "platform/ui/hit_test.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/modal.h"
#include "platform/ui/widgets.h"

namespace engine::ui {

namespace {

// The box a finger may press: the button's, grown about its middle to the smallest size a finger
// hits.
ScreenBox touchBox(const ScreenBox& box, double minSide) {
    // Each side grows by itself: with a minimum of 106, a 40 by 120 box becomes 106 by 120.
    const double w = std::max(box.width, minSide), h = std::max(box.height, minSide);
    return {box.centerX() - w / 2, box.centerY() - h / 2, w, h};
}

// How far the point lies outside the box (0 inside).
double distanceOutside(const ScreenBox& box, double x, double y) {
    // At most one of the two differences is positive on each axis: for a box from 100 to 150, x =
    // 170 gives 20 and x = 120 gives 0.
    const double dx = std::max({box.x - x, 0.0, x - (box.x + box.width)});
    const double dy = std::max({box.y - y, 0.0, y - (box.y + box.height)});
    return std::hypot(dx, dy);
}

}  // namespace

Button* pressableButtonAt(const ScreenLayout& layout, double x, double y, const GameObject* modal) {
    const auto& placed = layout.placed();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        // An object without a pressable button does not block the press; the search goes on to
        // what lies beneath it.
        if (!it->box.contains(x, y) || !withinModal(*it->object, modal)) continue;
        Button* button = it->object->getComponent<Button>();
        if (button && button->enabled() && button->pressable()) return button;
    }
    // A fingertip's size on the screen, whatever the safe area leaves of it.
    const ScreenSize whole{layout.screen().width, layout.screen().height};
    const double minSide = kMinTouchReference * layoutScale(whole);
    Button* nearest = nullptr;
    double nearestDistance = 0;
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        // A box large enough both ways would not grow, and the exact pass has already tried it.
        if (it->box.width >= minSide && it->box.height >= minSide) continue;
        if (!touchBox(it->box, minSide).contains(x, y) || !withinModal(*it->object, modal)) continue;
        Button* button = it->object->getComponent<Button>();
        if (!button || !button->enabled() || !button->pressable()) continue;
        const double distance = distanceOutside(it->box, x, y);
        // Grown boxes may overlap, so the distance to the drawn box decides. The strict comparison
        // leaves a tie with the button met first, the topmost.
        if (!nearest || distance < nearestDistance) {
            nearest = button;
            nearestDistance = distance;
        }
    }
    return nearest;
}

GameObject* objectAt(const ScreenLayout& layout, double x, double y, const GameObject* modal) {
    const auto& placed = layout.placed();
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        if (it->box.contains(x, y) && withinModal(*it->object, modal)) return it->object;
    return nullptr;
}

}  // namespace engine::ui

#pragma once

// What lies under a point of the screen. The topmost object is the one drawn last: later in
// hierarchy order.

#include "platform/ui/screen_layout.h"

namespace engine {
class Button;
}

namespace engine::ui {

// The topmost button under the point that a player could press now (active and interactable, and
// inside `modal` when a modal panel is up); buttons that are hidden or not interactable are passed
// over.
Button* pressableButtonAt(const ScreenLayout& layout, double x, double y, const GameObject* modal = nullptr);
// The topmost placed object under the point, whatever it carries: where a drag begins. Null when a
// modal panel is up and the point lies outside it.
GameObject* objectAt(const ScreenLayout& layout, double x, double y, const GameObject* modal = nullptr);

}  // namespace engine::ui

#pragma once

// What lies under a point of the screen. The topmost object is the one drawn last: later in
// hierarchy order.

#include "platform/ui/screen_layout.h"

namespace engine {
class Button;
}

namespace engine::ui {

// A finger needs at least 9 mm: on a phone of 844 x 390 page pixels at three device pixels each
// (480 per inch), the reference layout's 1280 x 720 is drawn 1.625 times larger, and 9 mm is 170
// device pixels, about 105 reference pixels.
inline constexpr double kMinTouchReference = 106;

// The topmost button under the point that a player could press now (active and interactable, and
// inside `modal` when a modal panel is up); buttons that are hidden or not interactable are passed
// over. Where no button lies under the point, a button drawn smaller than kMinTouchReference takes a
// press within that size around its middle (the nearest such button, when several do): a point on a
// button always presses that button, as before.
Button* pressableButtonAt(const ScreenLayout& layout, double x, double y, const GameObject* modal = nullptr);
// The topmost placed object under the point, whatever it carries: where a drag begins. Null when a
// modal panel is up and the point lies outside it.
GameObject* objectAt(const ScreenLayout& layout, double x, double y, const GameObject* modal = nullptr);

}  // namespace engine::ui

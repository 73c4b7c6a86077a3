#pragma once

// The keyboard and gamepad way through a menu: one button has the focus; arrows, Tab or the D-pad
// move it to the next or previous pressable button on screen (in hierarchy order, wrapping round);
// Return or A presses it (the input system does, as it presses every button). A focused button that is hidden
// or made not interactable loses the focus.

#include <memory>

namespace engine {
class Button;
class Component;
class Scene;
}  // namespace engine

namespace engine::ui {

class MenuFocus {
  public:
    // Moves by `step` (+1 next, -1 previous) among the scene's pressable buttons that have a ScreenRect;
    // from no focus, +1 takes the first and -1 the last.
    void move(const Scene& scene, int step);
    // The focused button while it can still be pressed; null otherwise.
    Button* focused() const;
    // Puts the focus on that button (one that the player can press now).
    void focus(Button& button);
    void clear() { focused_.reset(); }
    // Forgets a focused button that can no longer be pressed, so that showing it again does not
    // bring the focus back behind the player's back.
    void forgetIfGone() {
        if (!focused()) focused_.reset();
    }

  private:
    std::weak_ptr<Component> focused_;
};

}  // namespace engine::ui

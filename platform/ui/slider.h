#pragma once

// A bar the player drags, with a finger or the mouse, to choose a value from 0 (its left end) to 1 (its
// right end). The value follows the pointer from where it goes down until it comes up, so a tap chooses
// at once and a drag slides. The script that owns the setting takes each choice, applies it, and keeps
// it when the player lets go (one write per drag, not one per frame). Keys and pads step the same
// setting with buttons beside the bar; nothing here draws.

#include <optional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine::ui {
class ScreenLayout;
}

namespace engine {

class Slider final : public Component {
  public:
    // The bar whose ends are 0 and 1 (this object may be larger, for a fingertip); null: this object.
    Ref<GameObject> track;
    double value = 0;  // where the pointer last put it

    bool held() const { return held_; }
    // The value chosen since the last look, once.
    std::optional<double> takeChoice();
    // Whether the pointer came up since the last look, once.
    bool takeLetGo();

    // For the input: a pointer went down on the slider, moved, came up (x in screen pixels).
    void grab(double x, const ui::ScreenLayout& layout);
    void follow(double x, const ui::ScreenLayout& layout);
    void release();

    void OnDisable() override;

  private:
    bool held_ = false;
    bool chosen_ = false;
    bool letGo_ = false;
};

}  // namespace engine

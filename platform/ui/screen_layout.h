#pragma once

// Where every interface object of a scene sits on the real screen. Each ScreenRect is placed in its
// parent's box (the screen's for a root, or for a parent without a ScreenRect of its own, which
// passes its parent's box down): its anchor is a point of that box, its offset moves its pivot away
// from the anchor. Sizes and offsets are reference pixels of a 1280 x 720 screen, scaled by the one
// factor that fits the reference screen into the real one, so a corner item keeps its corner and its
// distance from the edges on any screen. On a phone with a notch or rounded corners the reference
// screen is fitted into the safe area (the screen less its insets) instead: a corner item keeps its
// distance from the safe area's edges, nothing pressable sits under the notch, and items that lie
// apart on the reference screen lie apart there too.

#include <unordered_map>
#include <vector>

#include "platform/components/screen_rect.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

inline constexpr double kReferenceWidth = 1280;
inline constexpr double kReferenceHeight = 720;

// What the device keeps for itself along each edge, in screen pixels.
struct SafeInsets {
    double top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const SafeInsets&) const = default;
};

struct ScreenSize {
    int width = 1280;
    int height = 720;
    SafeInsets insets{};
};

// A box on the screen in pixels, origin top left, y down.
struct ScreenBox {
    double x = 0, y = 0, width = 0, height = 0;

    bool contains(double px, double py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
    double centerX() const { return x + width / 2; }
    double centerY() const { return y + height / 2; }
};

// The part of the screen the interface is laid out in: the screen less its insets (an inset of more
// than a third of its side, or not a number, is no notch and is held to that).
ScreenBox safeArea(ScreenSize screen);
// Reference pixels to screen pixels: the factor that fits the reference screen into the safe area.
double layoutScale(ScreenSize screen);
// The box of `rect` inside `parent`, at that scale.
ScreenBox placeRect(const ScreenRect& rect, const ScreenBox& parent, double scale);

class ScreenLayout {
  public:
    // Places every object active in the hierarchy of `scene` that carries a ScreenRect.
    ScreenLayout(const Scene& scene, ScreenSize screen);

    struct Placed {
        GameObject* object;
        ScreenBox box;
    };
    // In drawing order: hierarchy order, parents before children, so later entries lie on top.
    const std::vector<Placed>& placed() const { return placed_; }
    // The box of an object with a ScreenRect that was placed; null otherwise.
    const ScreenBox* boxOf(const GameObject& object) const;
    double scale() const { return scale_; }
    ScreenSize screen() const { return screen_; }

  private:
    void place(GameObject& object, const ScreenBox& parent);

    ScreenSize screen_;
    double scale_;
    std::vector<Placed> placed_;
    std::unordered_map<const GameObject*, std::size_t> index_;
};

}  // namespace engine::ui

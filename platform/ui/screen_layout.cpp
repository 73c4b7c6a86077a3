/*
 * Computes the box of each active ScreenRect by walking the scene from its roots, handing every
 * child its parent's box. The roots start from the safe area, and one scale, fixed before the
 * walk, applies to all sizes and offsets.
 */
#include "platform/ui/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace engine::ui {

ScreenBox safeArea(ScreenSize screen) {
    const auto held = [](double inset, int side) {
        // Capped at a third per edge, two opposite insets still leave a third of the side: on a
        // width of 900, an inset of 500 counts as 300.
        return std::isfinite(inset) ? std::clamp(inset, 0.0, std::max(0, side) / 3.0) : 0.0;
    };
    const SafeInsets& in = screen.insets;
    const double left = held(in.left, screen.width), right = held(in.right, screen.width);
    const double top = held(in.top, screen.height), bottom = held(in.bottom, screen.height);
    return {left, top, std::max(0.0, screen.width - left - right),
            std::max(0.0, screen.height - top - bottom)};
}

double layoutScale(ScreenSize screen) {
    if (screen.width <= 0 || screen.height <= 0) return 0;
    const ScreenBox safe = safeArea(screen);
    return std::min(safe.width / kReferenceWidth, safe.height / kReferenceHeight);
}

ScreenBox placeRect(const ScreenRect& rect, const ScreenBox& parent, double scale) {
    const double width = std::max(0.0, rect.size.x) * scale;
    const double height = std::max(0.0, rect.size.y) * scale;
    const double anchorX = parent.x + rect.anchor.x * parent.width + rect.offset.x * scale;
    const double anchorY = parent.y + rect.anchor.y * parent.height + rect.offset.y * scale;
    // With scale 1 in a 1280-wide box at 0, anchor x 1, offset -20, pivot 1 and width 100 give
    // 1260 - 100 = 1160.
    return {anchorX - rect.pivot.x * width, anchorY - rect.pivot.y * height, width, height};
}

ScreenLayout::ScreenLayout(const Scene& scene, ScreenSize screen)
    : screen_(screen), scale_(layoutScale(screen)) {
    const ScreenBox safe = safeArea(screen);
    for (const auto& root : scene.roots())
        if (root->activeInHierarchy()) place(*root, safe);
}

void ScreenLayout::place(GameObject& object, const ScreenBox& parent) {
    ScreenBox box = parent;
    if (const auto* rect = object.getComponent<ScreenRect>()) {
        box = placeRect(*rect, parent, scale_);
        // An index rather than a pointer, since `placed_` may move its entries as it grows.
        index_[&object] = placed_.size();
        placed_.push_back({&object, box});
    }
    for (const auto& child : object.children())
        if (child->activeInHierarchy()) place(*child, box);
}

// The pointer leads into this layout's own list, so it must not outlive the layout.
const ScreenBox* ScreenLayout::boxOf(const GameObject& object) const {
    auto it = index_.find(&object);
    return it == index_.end() ? nullptr : &placed_[it->second].box;
}

}  // namespace engine::ui

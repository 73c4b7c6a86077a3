/*
 * Start saves the panel's world position and, if it has one, its screen offset; OnDrag then
 * rebuilds both from those saved values.
 */
#include "frontend/swapmenu.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace game {

REGISTER_CLASS(swapmenu) {
    c.field("paneLoaction", &swapmenu::paneLoaction);
}

void swapmenu::Start() {
    paneLoaction = gameObject().position();
    rect_ = gameObject().getComponent<engine::ScreenRect>();
    if (rect_) rectOffset_ = rect_->offset;
}

void swapmenu::OnDrag(const engine::PointerDrag& drag) {
    // After a drag of 50, a new press moved by 10 puts the panel at 10, not 60.
    const double moved = drag.pointerX - drag.pressX;
    gameObject().setPosition({paneLoaction.x + moved, paneLoaction.y, paneLoaction.z});
    if (auto* rect = rect_.get()) rect->offset = {rectOffset_.x + moved, rectOffset_.y, rectOffset_.z};
}

}  // namespace game

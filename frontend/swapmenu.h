#pragma once

// Lets the player drag a panel sideways with a finger. Every drag is measured from where the panel
// stood on its first frame: the panel sits that far right of it as the pointer is right of where the
// press began. Vertical movement is ignored, nothing limits the distance, and the end of a drag leaves
// the panel where it is.

#include "platform/components/screen_rect.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class swapmenu : public engine::Component {
  public:
    engine::Vec3 paneLoaction;  // world position on the first frame

    void Start() override;
    void OnDrag(const engine::PointerDrag& drag) override;

  private:
    // The panel's place on screen moves with it, so a window draws what the drag did.
    engine::Ref<engine::ScreenRect> rect_;
    engine::Vec3 rectOffset_;
};

}  // namespace game

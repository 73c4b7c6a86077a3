#pragma once

// Running water: scrolls the main texture of its object's renderer sideways. The offset comes from the
// game clock itself, so every water object of a scene shows the same flow whenever it was created, and
// the water stands still while the game is paused.

#include "platform/components/mesh_renderer.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class water : public engine::Component {
  public:
    float scrollSpeed = 0.5f;                // texture-offset units per game second
    engine::Ref<engine::MeshRenderer> rend;  // the renderer on this object, found on the first frame

    void Start() override;
    void Update() override;
};

}  // namespace game

#pragma once

// Follows an EditorPath: moves its object from node to node at `speed`, turning smoothly toward the
// node it heads for, and starts again at the first node after the last. It never stops by itself.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "props/EditorPath.h"

namespace game {

class MovePathScript : public engine::Component {
  public:
    engine::Ref<EditorPath> PathFollow;
    int currentWayPointID = 0;  // the node being headed for
    float speed = 0;            // world units per second; level data
    float reachDisance = 1;     // arrival radius
    float rotationSpeed = 5;    // share of the remaining turn per second (an interpolation factor)

    void Update() override;
};

}  // namespace game

#pragma once

// A stretch of road: its box collider is the slab the trucks drive on, and the RoadNetwork above it in
// the hierarchy draws it as part of one road mesh with its neighbours (road_network.h). A piece with no
// network above it, or one the network cannot lay (a tilted slab), draws its own slab as a textured
// box, as every road once was.

#include "platform/core/component.h"

namespace engine {

class RoadPiece final : public Component {
  public:
    // Edge lines and a dashed centre line on this piece's run (a run is marked when all its pieces are).
    bool markings = true;

    void Awake() override;
    // Draws the slab as a box of its own, unless something draws it already.
    void drawOwnSlab();
    // Set by the network that draws this piece.
    bool drawnByNetwork = false;
};

}  // namespace engine

#include "platform/world/road_piece.h"

#include "platform/components/mesh_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/world/road_network.h"

namespace engine {

REGISTER_CLASS(RoadPiece) {
    c.field("markings", &RoadPiece::markings);
}

void RoadPiece::Awake() {
    // A network above awoke first (a parent's components wake before its children) and took this
    // piece if it could.
    if (drawnByNetwork) return;
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<RoadNetwork>()) return;  // it chose to leave the piece to itself: said there
    drawOwnSlab();
}

void RoadPiece::drawOwnSlab() {
    if (gameObject().getComponent<MeshRenderer>()) return;
    auto& r = gameObject().addComponent<MeshRenderer>();
    r.fitCollider = "box";
    r.texture = "road";
    r.tileMetres = {12, 8, 0};
}

}  // namespace engine

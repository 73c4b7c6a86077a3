/*
 * Gathers the road pieces under a network, turns each level one with a box into a slab in the
 * network's own frame, and lays the slabs out as runs that become a single generated mesh. The
 * same survey serves Awake, which draws, and problemsOf, which only lists faults, so both judge a
 * piece alike. Slabs and pieces are kept in parallel lists, and the slab numbers in the layout's
 * runs lead back to the pieces. A piece that ends up in no run is told to draw itself.
 */
#include "platform/world/road_network.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/components/mesh_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_body.h"
#include "platform/world/road_layout.h"
#include "platform/world/road_mesh.h"
#include "platform/world/road_piece.h"

namespace engine {

REGISTER_CLASS(RoadNetwork) {
    c.field("kerbs", &RoadNetwork::kerbs)
        .field("footway", &RoadNetwork::footway)
        .field("vergeWidth", &RoadNetwork::vergeWidth)
        .field("vergeColor", &RoadNetwork::vergeColor)
        .field("grassColor", &RoadNetwork::grassColor);
}

namespace {

// The pieces this network draws: below it, and not below a nearer network of their own.
void gather(const GameObject& object, std::vector<RoadPiece*>& out) {
    // A child with its own network is skipped together with everything below it, so no piece is
    // gathered by two networks. The search also goes on below a piece, so pieces may be nested.
    for (const auto& child : object.children()) {
        if (child->getComponent<RoadNetwork>()) continue;
        if (auto* piece = child->getComponent<RoadPiece>()) out.push_back(piece);
        gather(*child, out);
    }
}

// The pieces a network draws, as slabs in its own frame, and those it cannot lay.
struct Survey {
    std::vector<world::RoadSlab> slabs;
    // Entry i here belongs to slabs[i]; Awake relies on this to get from a run's slab number to
    // its piece.
    std::vector<RoadPiece*> laid;  // one per slab
    std::vector<RoadPiece*> unlaid;
    std::vector<std::string> faults;
};

Survey survey(const GameObject& self) {
    Survey out;
    // Taking positions and rotations relative to the network lets the mesh hang on its object,
    // wherever that stands.
    const Quat toLocal = self.rotation().inverse();
    const Vec3 origin = self.position();
    std::vector<RoadPiece*> pieces;
    gather(self, pieces);
    for (RoadPiece* piece : pieces) {
        GameObject& o = piece->gameObject();
        const auto* box = o.getComponent<BoxCollider>();
        const Quat rotation = toLocal * o.rotation();
        // Up is taken in the network's frame, so pieces that tilt together with their network
        // still count as level. The limit is half a degree: up.y must reach about 0.99996.
        const Vec3 up = rotation * Vec3::up();
        // A slab tilted out of level would float over or sink into the mesh laid flat along it.
        if (!box || up.y < std::cos(0.5 * std::numbers::pi / 180.0)) {
            out.faults.push_back(o.path() + (box ? " is tilted" : " has no BoxCollider") +
                                 "; it is drawn as a box of its own");
            out.unlaid.push_back(piece);
            continue;
        }
        world::RoadSlab slab;
        slab.name = o.path();
        // This is the centre of the box's upper face: a box 0.4 high centred on its object has its
        // top 0.2 above it.
        slab.top = toLocal * (o.position() - origin) + rotation * (box->center + Vec3{0, box->size.y / 2, 0});
        const Vec3 forward = rotation * Vec3::forward();
        // Degrees from +z towards +x: a piece facing +z has heading 0, one facing +x has 90.
        slab.heading = std::atan2(forward.x, forward.z) * 180.0 / std::numbers::pi;
        slab.length = box->size.z;
        slab.width = box->size.x;
        slab.markings = piece->markings;
        out.slabs.push_back(slab);
        out.laid.push_back(piece);
    }
    return out;
}

}  // namespace

std::vector<std::string> RoadNetwork::problemsOf(const GameObject& object) {
    Survey found = survey(object);
    const world::RoadLayout layout = world::layOutRoads(found.slabs);
    found.faults.insert(found.faults.end(), layout.notes.begin(), layout.notes.end());
    return found.faults;
}

void RoadNetwork::Awake() {
    GameObject& self = gameObject();
    Survey found = survey(self);
    for (const std::string& fault : found.faults)
        engine().reportFault("RoadNetwork on " + self.path(), fault);
    for (RoadPiece* piece : found.unlaid) piece->drawOwnSlab();
    const std::vector<world::RoadSlab>& slabs = found.slabs;
    const std::vector<RoadPiece*>& laid = found.laid;
    const world::RoadLayout layout = world::layOutRoads(slabs);
    for (const std::string& note : layout.notes) engine().reportFault("RoadNetwork on " + self.path(), note);
    std::vector<bool> inRun(slabs.size(), false);
    for (const world::RoadRun& run : layout.runs)
        for (int s : run.slabs) inRun[static_cast<std::size_t>(s)] = true;
    // Each laid piece needs one of these two outcomes, because its own Awake draws nothing once it
    // finds a network above it.
    for (std::size_t i = 0; i < laid.size(); ++i) {
        if (inRun[i])
            laid[i]->drawnByNetwork = true;
        else
            laid[i]->drawOwnSlab();
    }
    runs_ = static_cast<int>(layout.runs.size());
    // Counting flags rather than run entries counts a slab once even if it were listed twice.
    piecesDrawn_ = static_cast<int>(std::count(inRun.begin(), inRun.end(), true));
    if (layout.runs.empty()) return;
    world::RoadLook look;
    look.kerbs = kerbs;
    look.footway = footway;
    // The finite test comes first because clamp would let NaN through. A width of -3 becomes 0, 50
    // becomes 20, and NaN or infinity becomes 1.75.
    look.vergeWidth = std::isfinite(vergeWidth) ? std::clamp(vergeWidth, 0.0, 20.0) : 1.75;
    look.vergeColor = vergeColor;
    look.grassColor = grassColor;
    auto* renderer = self.getComponent<MeshRenderer>();
    if (!renderer) renderer = &self.addComponent<MeshRenderer>();
    renderer->generated = world::buildRoadMesh(layout, look, "roads " + self.path());
    renderer->castShadows = false;
}

}  // namespace engine

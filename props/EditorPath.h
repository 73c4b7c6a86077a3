#pragma once

// A path: its descendant objects are its nodes, in hierarchy order. The node list `path_objs` is built
// while the level is authored (`truckgame --rebuild-paths` writes it into the scene file) and only read
// while the game runs, by the path followers (MovePathScript).

#include <vector>

#include "platform/components/debug_drawing.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class EditorPath : public engine::Component, public engine::DebugDrawn {
  public:
    engine::Array<engine::Ref<engine::GameObject>> path_objs;  // the nodes, as stored with the level
    engine::Array<float> rayColor{1, 1, 1, 1};                 // red, green, blue, alpha of the drawing
    // Working list of the rebuild: every active descendant, the path itself first.
    engine::Array<engine::Ref<engine::GameObject>> theArray;

    // The nodes the rebuild would store now: the active descendants, depth first with parents before
    // their children, without the path itself. "Active" is judged from the objects' own flags below the
    // path, so a path inside a level root that is switched off in the file still has its nodes.
    std::vector<engine::GameObject*> currentNodes() const;
    // Fills `theArray` and then `path_objs` from the hierarchy as it stands.
    void rebuildList();
    // Whether `path_objs` holds exactly what a rebuild would store.
    bool listIsCurrent() const;

    // A line from each node to the next and a wire sphere of radius 0.3 at every node but the first,
    // in `rayColor`, drawn from the nodes as they stand (what a rebuild would store).
    void drawDebug(engine::DebugDrawing& out) const override;
    static constexpr double kNodeSphereRadius = 0.3;
};

}  // namespace game

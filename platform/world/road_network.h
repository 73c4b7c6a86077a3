#pragma once

// Draws the road pieces below its object (road_piece.h) as one mesh made when the object first wakes:
// the pieces' boxes laid end to end become runs with smooth bends, kerbs, verges and markings, and a
// piece that ends on another road's side or end meets it without a seam (road_layout.h, road_mesh.h).
// The pieces and their colliders stay as the scene has them: only their looks come from here. The mesh
// is shown by this object's MeshRenderer (added when it has none) and throws no shadow.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class GameObject;

class RoadNetwork final : public Component {
  public:
    bool kerbs = true;
    // A town's footway at the kerb's height instead of a verge falling away into the grass.
    bool footway = false;
    double vergeWidth = 1.75;  // metres beyond the kerb
    Vec3 vergeColor{0.36, 0.32, 0.26};
    // The ground's colour, which the verge blends into at its outer edge.
    Vec3 grassColor{0.33, 0.55, 0.22};

    void Awake() override;

    // What keeps the network on `object` from laying its pieces (a tilted piece, one without a box
    // or of no size), for the scene check: the same faults its Awake says in the log.
    static std::vector<std::string> problemsOf(const GameObject& object);

    // What was built, for the scene check and the tests: runs, and pieces left to draw themselves.
    int runs() const { return runs_; }
    int piecesDrawn() const { return piecesDrawn_; }

  private:
    int runs_ = 0;
    int piecesDrawn_ = 0;
};

}  // namespace engine

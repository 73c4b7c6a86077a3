#pragma once

// The ground's relief: a component on the scene's ground object that makes a terrain from a few
// numbers (docs/terrain.md). It stays flat, at `flatHeight`, under and around everything the scene
// places on the ground (every collider's box, every object's place: roads, zones, walls, props, the
// trucks' start and drive lines), and rises in hills farther out. The physics world gives it a
// collider; the renderer draws it.
//
// The field is made once, from the scene as it stands when it is first asked for (the world asks when
// the component is enabled); levels that are switched on later are already in the scene, inactive,
// and keep their ground flat from the start.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/terrain/height_field.h"

namespace engine {

class Terrain final : public Component {
  public:
    double extent = 0;  // metres along each side, centred on the object
    long long seed = terrain::kNoSeed;
    double reliefHeight = 0;
    double cellSize = 8;
    double flatHeight = 0;  // above the object's origin
    double flatMargin = 36;
    double rampWidth = 150;
    double gravelWidth = 4;

    // Shows the relief through the object's MeshRenderer, when it has one (its `generated` mesh).
    void OnEnable() override;
    void OnDisable() override;

    // The settings in the object's place; what is wrong with them, for the scene check.
    terrain::TerrainSettings settings() const;
    std::optional<std::string> problem() const;

    // The field, made on the first call; null when the settings are faulty (said once in the log, and
    // the ground stays as the scene's other colliders make it).
    std::shared_ptr<const terrain::HeightField> field();

  private:
    std::shared_ptr<const terrain::HeightField> field_;
    bool tried_ = false;
};

}  // namespace engine

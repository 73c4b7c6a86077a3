/*
 * Turns the component's numbers into one height field and hands it on. Enabling reports the
 * component to the physics world, then gives the object's renderer a mesh made from the cached
 * field, unless it already has one; disabling only reports to the physics world, so the generated
 * looks stay on the renderer. The numbers reach the builder through settings(), which places them
 * in the world by the object's position.
 */
#include "platform/physics/terrain.h"

#include "platform/components/mesh_renderer.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain_footprints.h"
#include "platform/physics/terrain_looks.h"

namespace engine {

REGISTER_CLASS(Terrain) {
    c.field("extent", &Terrain::extent)
        .field("seed", &Terrain::seed)
        .field("reliefHeight", &Terrain::reliefHeight)
        .field("cellSize", &Terrain::cellSize)
        .field("flatHeight", &Terrain::flatHeight)
        .field("flatMargin", &Terrain::flatMargin)
        .field("rampWidth", &Terrain::rampWidth)
        .field("gravelWidth", &Terrain::gravelWidth);
}

void Terrain::OnEnable() {
    if (auto* world = PhysicsWorld::of(engine())) world->terrainEnabled(*this);
    // Without a sound field the renderer keeps the looks the scene gave it: the flat ground of old.
    if (auto* looks = gameObject().getComponent<MeshRenderer>(); looks && !looks->generated)
        if (const auto made = field())
            looks->generated = terrainLooks(*made, gameObject().position(), "terrain " + gameObject().path());
}

void Terrain::OnDisable() {
    if (auto* world = PhysicsWorld::of(engine())) world->terrainDisabled(*this);
}

terrain::TerrainSettings Terrain::settings() const {
    const Vec3 at = gameObject().position();
    terrain::TerrainSettings s;
    s.extent = extent;
    s.seed = seed;
    s.reliefHeight = reliefHeight;
    s.cellSize = cellSize;
    // The flat level is a world height: an object at y 2 with a flatHeight of 0.5 gives 2.5.
    s.flatHeight = at.y + flatHeight;
    s.flatMargin = flatMargin;
    s.rampWidth = rampWidth;
    s.gravelWidth = gravelWidth;
    s.centerX = at.x;
    s.centerZ = at.z;
    return s;
}

std::optional<std::string> Terrain::problem() const {
    return terrain::settingsFault(settings());
}

std::shared_ptr<const terrain::HeightField> Terrain::field() {
    if (tried_) return field_;
    // Set before the work, so faulty settings are reported once and later calls return the null
    // field_. Changes to the numbers or the scene after the first call do not reach the field.
    tried_ = true;
    const terrain::TerrainSettings s = settings();
    if (auto fault = terrain::settingsFault(s)) {
        engine().reportFault("Terrain on " + gameObject().path(), *fault + "; the ground stays flat");
        return nullptr;
    }
    field_ = std::make_shared<const terrain::HeightField>(
        terrain::buildHeightField(s, groundFootprints(gameObject().scene(), gameObject())));
    return field_;
}

}  // namespace engine

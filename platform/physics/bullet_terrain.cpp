// A terrain's relief in the Bullet world: one height field per enabled terrain, standing where its
// samples are, taken in at the next sync (never in the middle of a step).

#include <algorithm>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/terrain.h"

namespace engine::physics {

namespace {

// The collider's flat part lies this far under the drawn ground, so that there the scene's own ground
// box (whose top is the flat height) is what bodies and wheels meet, exactly as before the relief came;
// the height field takes over where the ground rises.
constexpr float kFlatDrop = 0.02f;

}  // namespace

void BulletWorld::terrainEnabled(Terrain& terrain) {
    pendingTerrains_.push_back(terrain.weak_from_this());
}

void BulletWorld::terrainDisabled(Terrain& terrain) {
    for (auto it = terrains_.begin(); it != terrains_.end(); ++it) {
        if ((*it)->key != &terrain) continue;
        removeFromWorld(*(*it)->body);
        terrains_.erase(it);
        ++layoutStamp_;
        return;
    }
}

void BulletWorld::adoptTerrains() {
    std::vector<std::weak_ptr<Component>> pending;
    pending.swap(pendingTerrains_);
    for (const auto& weak : pending) {
        const auto owner = weak.lock();
        auto* terrain = dynamic_cast<Terrain*>(owner.get());
        if (!terrain || !terrain->enabled()) continue;
        if (std::any_of(terrains_.begin(), terrains_.end(), [&](const auto& r) { return r->key == terrain; }))
            continue;
        std::shared_ptr<const terrain::HeightField> field = terrain->field();
        if (!field || field->side < 2) continue;
        auto record = std::make_unique<TerrainRecord>();
        record->key = terrain;
        record->owner = weak;
        record->field = field;
        record->heights = field->heights;
        for (std::size_t i = 0; i < record->heights.size(); ++i)
            if (field->flat[i]) record->heights[i] -= kFlatDrop;
        const auto [low, high] = std::minmax_element(record->heights.begin(), record->heights.end());
        const btScalar lowest = *low, highest = std::max(*high, *low + 0.01f);
        record->shape = std::make_unique<btHeightfieldTerrainShape>(
            field->side, field->side, record->heights.data(), lowest, highest, 1, false);
        record->shape->setLocalScaling(btVector3(toScalar(field->cellSize), 1, toScalar(field->cellSize)));
        // Rays (the wheels', the chase camera's) cross a few cells of thousands: walk them by chunks.
        record->shape->buildAccelerator();
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, record->shape.get());
        info.m_friction = 0.8f;
        record->body = std::make_unique<btRigidBody>(info);
        // Bullet centres the shape on its bounds: the middle of the samples, halfway up.
        const double span = (field->side - 1) * field->cellSize;
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(btVector3(toScalar(field->originX + span / 2), (lowest + highest) / 2,
                                 toScalar(field->originZ + span / 2)));
        record->body->setWorldTransform(pose);
        record->body->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        record->body->setUserIndex(kTagTerrain);
        record->body->setUserPointer(record.get());
        record->body->setUserIndex2(0);
        addToWorld(*record->body, kLayerFixed);
        terrains_.push_back(std::move(record));
        ++layoutStamp_;
    }
}

void BulletWorld::reliefUnder(const Component* key, WheelState& wheel) const {
    for (const auto& record : terrains_) {
        if (record->key != key) continue;
        const auto owner = record->owner.lock();
        if (!owner) return;
        wheel.ground = &owner->gameObject();
        wheel.surface = terrain::surfaceName(record->field->surfaceAt(wheel.position.x, wheel.position.z));
        return;
    }
}

}  // namespace engine::physics

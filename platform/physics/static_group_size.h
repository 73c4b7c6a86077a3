#pragma once

// How many fixed scenery boxes share one static group (see bullet_world.h): small enough that a box
// leaving its group is cheap, large enough that the world holds few objects.

namespace engine::physics {

constexpr int kStaticGroupSize = 256;

}  // namespace engine::physics

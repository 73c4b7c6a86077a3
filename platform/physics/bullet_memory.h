#pragma once

namespace engine::physics {

// Bullet takes its memory through an allocator of its own and uses what it gets without a look: on a
// machine out of memory it would write through a null pointer. From this call on, every allocation of
// Bullet's is checked, and one that fails throws std::bad_alloc as `new` does, which the scene load
// reports. Idempotent.
void checkBulletAllocations();

}  // namespace engine::physics

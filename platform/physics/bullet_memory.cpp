#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <new>

namespace engine::physics {

namespace {

void* checkedAllocate(size_t size) {
    void* memory = std::malloc(size);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void release(void* memory) {
    std::free(memory);
}

}  // namespace

void checkBulletAllocations() {
    // Bullet aligns on top of this one; its own aligned hook stays the default, which calls it.
    static const bool installed = [] {
        btAlignedAllocSetCustom(checkedAllocate, release);
        return true;
    }();
    (void)installed;
}

}  // namespace engine::physics

#pragma once

// The per-instance data that changes from frame to frame, written straight into memory the driver
// reads: one buffer mapped for good (where the driver has persistent mapping), split into a few
// regions used in turn, so that a frame never writes where an earlier frame's draws may still read.
// Writing needs no GL call, which matters most where the GL calls are queued to a driver thread: a
// large glBufferSubData there waits until that thread has caught up with everything before it.
// Needs a current GL context.

#include <cstddef>
#include <vector>

#include "platform/render/draw_batches.h"

namespace engine::render {

class InstanceStream {
  public:
    InstanceStream();
    ~InstanceStream();
    InstanceStream(const InstanceStream&) = delete;
    InstanceStream& operator=(const InstanceStream&) = delete;

    // Moves on to the next region (waiting, if need be, until the driver is done with it).
    void beginFrame();
    // Copies `instances` into this frame's region; returns the byte offset in buffer() where they start.
    std::size_t write(const std::vector<Instance>& instances);
    // The buffer the last write went to (a write that outgrows the buffer moves to a bigger one).
    unsigned buffer() const { return buffer_; }
    // Bytes written since beginFrame().
    std::size_t bytesThisFrame() const { return used_; }

  private:
    static constexpr int kRegions = 3;
    void create(std::size_t regionBytes);
    void release();

    bool persistent_ = false;
    unsigned buffer_ = 0;
    unsigned char* mapped_ = nullptr;
    std::size_t regionBytes_ = 0;
    int region_ = 0;
    std::size_t used_ = 0;
    void* fences_[kRegions] = {};
    bool frameStarted_ = false;
};

}  // namespace engine::render

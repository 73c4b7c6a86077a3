#include "platform/render/instance_stream.h"

#include "platform/render/gl_api.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

namespace {

constexpr std::size_t kFirstRegionBytes = std::size_t{64} * 1024;
// Offsets of the instance attributes stay aligned for any driver.
constexpr std::size_t kAlign = 256;

std::size_t aligned(std::size_t bytes) {
    return (bytes + kAlign - 1) / kAlign * kAlign;
}

GLsync asSync(void* f) {
    return static_cast<GLsync>(f);
}

}  // namespace

InstanceStream::InstanceStream() {
#if defined(TRUCKGAME_GLES)
    // OpenGL ES 3.0 (WebGL2) has no buffer storage: the plain way.
    persistent_ = false;
#else
    persistent_ = epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_buffer_storage");
#endif
    create(kFirstRegionBytes);
}

InstanceStream::~InstanceStream() {
    release();
}

void InstanceStream::create(std::size_t regionBytes) {
    release();
    regionBytes_ = aligned(regionBytes);
    GLuint b = 0;
    glGenBuffers(1, &b);
    buffer_ = b;
    glBindBuffer(GL_ARRAY_BUFFER, b);
    const auto total = static_cast<GLsizeiptr>(regionBytes_ * kRegions);
#if !defined(TRUCKGAME_GLES)
    if (persistent_) {
        const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
        glBufferStorage(GL_ARRAY_BUFFER, total, nullptr, flags);
        mapped_ = static_cast<unsigned char*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, total, flags));
        if (!mapped_) {
            // Mapping refused after all: the plain way, on a buffer that can still be specified.
            persistent_ = false;
            glDeleteBuffers(1, &b);
            glGenBuffers(1, &b);
            buffer_ = b;
            glBindBuffer(GL_ARRAY_BUFFER, b);
        }
    }
#endif
    if (!persistent_) glBufferData(GL_ARRAY_BUFFER, total, nullptr, GL_STREAM_DRAW);
}

void InstanceStream::release() {
    for (void*& f : fences_) {
        if (f) glDeleteSync(asSync(f));
        f = nullptr;
    }
    if (buffer_) {
        // Deleting unmaps; draws already issued keep their storage until they are done with it.
        const GLuint b = buffer_;
        glDeleteBuffers(1, &b);
    }
    buffer_ = 0;
    mapped_ = nullptr;
}

void InstanceStream::beginFrame() {
    // The fence goes in now rather than after the last draw: the same place in the command stream
    // (nothing between uses this buffer), but a driver that queues GL calls to its own thread has
    // caught up by now, so asking for a fence does not wait for the whole last frame.
    // Only a mapped buffer needs them: glBufferSubData is ordered with the draws by the driver (and
    // WebGL2 allows no waiting on a fence at all).
    if (frameStarted_ && persistent_) fences_[region_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    frameStarted_ = true;
    region_ = (region_ + 1) % kRegions;
    used_ = 0;
    if (void* f = fences_[region_]) {
        glClientWaitSync(asSync(f), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(asSync(f));
        fences_[region_] = nullptr;
    }
}

std::size_t InstanceStream::write(const std::vector<Instance>& instances) {
    const std::size_t bytes = instances.size() * sizeof(Instance);
    if (used_ + bytes > regionBytes_) {
        // Outgrown: a new buffer with room to spare. What this frame wrote before stays valid in
        // the old one, whose storage lives on until its draws are done.
        create(std::max(regionBytes_ * 2, aligned(used_ + bytes) * 2));
        used_ = 0;
    }
    const std::size_t offset = static_cast<std::size_t>(region_) * regionBytes_ + used_;
    if (bytes > 0) {
        if (persistent_) {
            std::memcpy(mapped_ + offset, instances.data(), bytes);
        } else {
            glBindBuffer(GL_ARRAY_BUFFER, buffer_);
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                            instances.data());
        }
    }
    used_ += aligned(bytes);
    return offset;
}

}  // namespace engine::render

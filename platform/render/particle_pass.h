#pragma once

// Draws every emitter's puffs of a frame in one instanced call: soft round discs facing the camera,
// blended over the finished scene back to front, tested against its depth and writing none, casting no
// shadow. Needs a current GL context.

#include <vector>

#include "platform/render/gl_api.h"
#include "platform/render/render_math.h"
#include "platform/view/frame_extract.h"

namespace engine::render {

class ParticlePass {
  public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // Draws into the bound framebuffer; returns the draw calls made (0 when there is nothing to draw).
    // Leaves blending on and depth writes off; the caller restores them.
    int draw(const FrameExtract& frame, const Mat4& viewProjection);

    long long bytesLastFrame() const { return bytes_; }

  private:
    GLuint program_ = 0, vao_ = 0, buffer_ = 0;
    std::vector<float> data_;
    std::vector<const ParticleItem*> order_;
    long long bytes_ = 0;
};

}  // namespace engine::render

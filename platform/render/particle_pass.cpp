/*
 * Turns the particles of a frame into one instanced draw. draw() drops the invisible ones, sorts
 * pointers to the rest by distance from the camera, packs them into floats, uploads these and
 * draws a four-vertex strip per puff. The attribute layout set once in the constructor, the
 * packing order in draw() and the inputs of the particle vertex shader have to agree. The two
 * vectors are cleared rather than freed, so their capacity carries over between frames.
 */
#include "platform/render/particle_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/shader_program.h"
#include "platform/render/shader_sources.h"

namespace engine::render {

namespace {

// Two vec4 attributes: position and size at byte 0, colour and alpha at byte 16, so 32 bytes a
// puff.
constexpr int kFloatsPerPuff = 8;

}  // namespace

ParticlePass::ParticlePass() {
    program_ = linkProgram(kParticleVertexShader, kParticleFragmentShader);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (GLuint a = 0; a < 2; ++a) {
        glEnableVertexAttribArray(a);
        // The vertex array records the buffer bound at this moment, so buffer_ has to be bound
        // before this call.
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, kFloatsPerPuff * sizeof(float),
                              reinterpret_cast<void*>(std::size_t{a} * 4 * sizeof(float)));
        // Advances once per instance: all four corners of a strip read the same puff.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

int ParticlePass::draw(const FrameExtract& frame, const Mat4& viewProjection) {
    // Reset before the early returns, so that a frame without puffs reports 0 bytes.
    bytes_ = 0;
    if (frame.particles.empty()) return 0;
    const CameraView& cam = frame.camera;
    // Far to near, so that a near puff covers a far one as blending over each other needs.
    order_.clear();
    // The pointers lead into frame.particles and must not be followed after draw() returns.
    for (const ParticleItem& p : frame.particles)
        if (p.alpha > 0.002 && p.size > 0) order_.push_back(&p);
    if (order_.empty()) return 0;
    // The squared distance sorts like the distance itself and saves the root.
    auto far = [&](const ParticleItem* p) {
        const Vec3 d = p->position - cam.position;
        return dot(d, d);
    };
    std::sort(order_.begin(), order_.end(),
              [&](const ParticleItem* a, const ParticleItem* b) { return far(a) > far(b); });
    data_.clear();
    for (const ParticleItem* p : order_) {
        data_.insert(data_.end(),
                     {static_cast<float>(p->position.x), static_cast<float>(p->position.y),
                      static_cast<float>(p->position.z), static_cast<float>(p->size),
                      static_cast<float>(p->color.x), static_cast<float>(p->color.y),
                      static_cast<float>(p->color.z), static_cast<float>(std::clamp(p->alpha, 0.0, 1.0))});
    }
    bytes_ = static_cast<long long>(data_.size() * sizeof(float));

    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE, viewProjection.data());
    auto set3 = [&](const char* name, const Vec3& v) {
        glUniform3f(glGetUniformLocation(program_, name), static_cast<float>(v.x), static_cast<float>(v.y),
                    static_cast<float>(v.z));
    };
    set3("uRight", cam.rotation * Vec3::right());
    set3("uUp", cam.rotation * Vec3::up());
    set3("uCamera", cam.position);
    const Lighting& l = frame.lighting;
    Vec3 sun = l.sunDirection.normalized();
    // The fallback points straight down, so -sun.y is 1 and the puffs get the full half of the
    // sun's colour.
    if (sun == Vec3{}) sun = {0, -1, 0};
    // Smoke scatters the light round it rather than facing the sun: half the sun's light, all the sky's.
    set3("uLight", l.sunColor * (0.5 * std::max(0.0, -sun.y)) + l.ambientColor);
    set3("uFogColor", l.fogColor);
    // The vertex shader divides by end minus start: with both at 50 the end becomes 51, and the
    // division stays defined.
    glUniform2f(glGetUniformLocation(program_, "uFog"), static_cast<float>(l.fogStart),
                static_cast<float>(std::max(l.fogEnd, l.fogStart + 1.0)));

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes_), data_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(order_.size()));
    return 1;
}

}  // namespace engine::render

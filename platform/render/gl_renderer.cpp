#include "platform/render/gl_renderer.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <unordered_map>

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

#include "platform/models/model_files.h"
#include "platform/render/cloud_texture.h"
#include "platform/render/display_curve.h"
#include "platform/render/draw_batches.h"
#include "platform/render/gl_api.h"
#include "platform/render/gpu_mesh.h"
#include "platform/render/instance_stream.h"
#include "platform/render/model_library.h"
#include "platform/render/particle_pass.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/shader_program.h"
#include "platform/render/shader_sources.h"
#include "platform/render/shadow_fit.h"
#include "platform/render/static_scenery.h"
#include "platform/render/texture_library.h"

namespace engine::render {

static_assert(Instance::kVec4s == kInstanceAttributes, "the instance's data and its attributes differ");

namespace {

constexpr double kPi = 3.14159265358979323846;

// A depth texture that the scene shader reads with hardware comparison (each lookup a filtered
// lit/shadowed answer, not a raw depth), and the framebuffer that draws into it.
struct ShadowTarget {
    GLuint texture = 0, framebuffer = 0;
    int size = 0;

    void create(int texels) {
        destroy();
        size = texels;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Not left bound where a colour sampler looks: WebGL refuses any draw whose program has a
        // plain sampler on a unit that holds a comparing depth texture, used or not.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    void destroy() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (texture) glDeleteTextures(1, &texture);
        framebuffer = texture = 0;
        size = 0;
    }
};

// An offscreen picture: at a lower resolution than the window, scaled up at the end, or with several
// samples per pixel (anti-aliasing), resolved into the window's pixels at the end.
struct ScaledTarget {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;

    void ensure(int w, int h, int sampleCount = 0) {
        if (w == width && h == height && sampleCount == samples && framebuffer) return;
        destroy();
        width = w;
        height = h;
        samples = sampleCount;
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    void destroy() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        framebuffer = color = depth = 0;
        width = height = samples = 0;
    }
};

// A colour texture to draw into: the sky at a fraction of the picture's size.
struct ColorTarget {
    GLuint texture = 0, framebuffer = 0;
    int width = 0, height = 0;

    void ensure(int w, int h) {
        if (w == width && h == height && framebuffer) return;
        destroy();
        width = w;
        height = h;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    void destroy() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (texture) glDeleteTextures(1, &texture);
        framebuffer = texture = 0;
        width = height = 0;
    }
};

// A vector of almost no length has no direction to normalize; (0, -1, 0) stands in for it.
Vec3 safeDirection(const Vec3& v) {
    return v.length() > 1e-9 ? v.normalized() : Vec3{0, -1, 0};
}

}  // namespace

// Adds the time of a piece of the renderer's own work to `total`.
class OwnTime {
  public:
    explicit OwnTime(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
    ~OwnTime() {
        // Adds rather than assigns, so the two timed blocks in draw() sum into one figure. The
        // referenced total must outlive this object.
        total_ +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }
    OwnTime(const OwnTime&) = delete;
    OwnTime& operator=(const OwnTime&) = delete;

  private:
    double& total_;
    std::chrono::steady_clock::time_point start_;
};

struct GlRenderer::State {
    RenderSettings settings;
    RenderStats stats;
    TextureLibrary textures;
    // The primitives (by MeshKind), then the models' meshes as the model library uploads them.
    std::vector<GpuMesh> meshes;
    ModelLibrary models;
    Batcher batcher;
    MotionTracker motion;
    std::array<GLuint, kSceneVariantCount> scenePrograms{};
    // Which scene programs have this frame's uniforms.
    std::array<bool, kSceneVariantCount> sceneReady{};
    GLuint shadowProgram = 0, skyProgram = 0, skyPictureProgram = 0, skyVao = 0, cloudTexture = 0;
    // The sky at a quarter of the picture's width and height, when the renderer lights the vertices.
    ColorTarget skyPicture;
    static constexpr int kSkyDivisor = 4;
    InstanceStream stream;
    StaticScenery scenery;
    GLuint sceneryBuffer = 0;
    std::vector<Batch> sceneryRuns;
    std::unique_ptr<ParticlePass> particles;
    // One opaque draw of the frame: a batch and the buffer and list its instances are in.
    struct OpaqueDraw {
        // Points into sceneryRuns or visible.batches, so neither list may change between the
        // filling of `opaque` and its last draw.
        const Batch* batch;
        GLuint buffer;
        std::size_t offset;
    };
    std::vector<OpaqueDraw> opaque;
    ShadowTarget staticShadow, shadow;
    ScaledTarget scaled, multisampled;
    // The most samples per pixel the driver offers for an offscreen picture.
    int maxSamples = 0;
    ShadowFit lastFit;
    bool haveStaticShadow = false;
    // Where the moving casters were drawn into `shadow` over its copy of the static map: only that
    // needs the static map copied back before this frame's moving casters go in. None yet: the whole
    // map must be copied.
    TexelRect dirty;
    bool shadowCopied = false;
    BatchList visible, casters;
    std::unordered_map<std::string, GLint> uniforms;
    // The number of the "water" texture: what wears it is drawn as water.
    int waterTexture = 0;
    // The number of the lamps' halo texture: halos are drawn adding their light.
    int haloTexture = 0;

    explicit State(const std::filesystem::path& folder)
        : textures(folder),
          models(models::modelsFolderOf(folder), textures, meshes),
          batcher([this](const std::string& name) { return textures.find(name); },
                  [this](const DrawItem& item) { return models.find(item); }),
          scenery([this](const std::string& name) { return textures.find(name); },
                  [this](const DrawItem& item) { return models.find(item); }) {}

    // The key is the program number followed by the name, such as "12uEye". A missing uniform is
    // cached as -1 too, a location that glUniform calls ignore. Cached locations hold only as long
    // as the programs are not linked again.
    GLint uniform(GLuint program, const char* name) {
        const std::string key = std::to_string(program) + name;
        auto it = uniforms.find(key);
        if (it != uniforms.end()) return it->second;
        const GLint where = glGetUniformLocation(program, name);
        uniforms.emplace(key, where);
        return where;
    }

    void createMeshes() {
        for (int k = 0; k < kMeshKindCount; ++k) {
            const auto kind = static_cast<MeshKind>(k);
            const MeshData data = buildPrimitive(kind);
            // A plane is seen from both sides; the closed shapes only from outside.
            meshes.push_back(
                uploadMesh(data.vertices, MeshData::kFloatsPerVertex, data.indices, kind == MeshKind::Plane));
        }
        const MeshData tiled = buildTiledBox();
        meshes.push_back(uploadMesh(tiled.vertices, MeshData::kFloatsPerVertex, tiled.indices, false));
        setPrimitiveMaterialDefaults();
    }

    // Repeating, with mipmaps: toward the horizon the cloud plane is seen ever flatter, and a texel
    // a pixel would sparkle there.
    void createClouds() {
        const CloudTexture clouds = makeCloudTexture();
        glGenTextures(1, &cloudTexture);
        glBindTexture(GL_TEXTURE_2D, cloudTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, CloudTexture::kSize, CloudTexture::kSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, clouds.level.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // Points the mesh's instance attributes at instance `first` of the list that starts at byte
    // `listOffset` in `buffer`: GL 3.3 has no base instance, so each batch moves the attribute offsets
    // instead.
    // Returns the triangles drawn.
    long long drawBatch(const Batch& b, GLuint buffer, std::size_t listOffset) {
        if (b.mesh < 0 || static_cast<std::size_t>(b.mesh) >= meshes.size()) return 0;
        const GpuMesh& m = meshes[static_cast<std::size_t>(b.mesh)];
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const auto base = listOffset + static_cast<std::uintptr_t>(b.first) * sizeof(Instance);
        const GLsizei stride = sizeof(Instance);
        for (unsigned a = 0; a < unsigned{Instance::kVec4s}; ++a)
            glVertexAttribPointer(
                instanceAttribute(a), 4, GL_FLOAT, GL_FALSE, stride,
                // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset as a pointer
                reinterpret_cast<void*>(base + std::size_t{a} * 4 * sizeof(float)));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
        return static_cast<long long>(m.indexCount / 3) * b.count;
    }

    void drawCasters(const BatchList& list, const ShadowTarget& target, const Mat4& lightVp, bool clear) {
        const std::size_t offset = stream.write(list.instances);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.size, target.size);
        if (clear) glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(uniform(shadowProgram, "uLightViewProjection"), 1, GL_FALSE, lightVp.data());
        for (const Batch& b : list.batches) stats.shadowTriangles += drawBatch(b, stream.buffer(), offset);
        stats.shadowCasters += static_cast<int>(list.instances.size());
    }

    // The sun's shadow map for this frame: the static casters are kept in a map of their own, drawn
    // again only when the fitted area moves or an object starts or stops moving; each frame copies it
    // and adds the moving casters. Returns the depth texture to sample, 0 for none.
    GLuint shadowPass(const FrameExtract& frame, double aspect, bool staticChanged) {
        const int size = settings.shadowMapSize;
        if (staticShadow.size != size) {
            staticShadow.create(size);
            shadow.create(size);
            haveStaticShadow = false;
            shadowCopied = false;
        }
        const ShadowFit fit =
            fitShadow(frame.camera, aspect, frame.lighting.sunDirection, settings.shadowDistance);
        const auto planes = frustumPlanes(fit.lightViewProjection);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        if (!haveStaticShadow || staticChanged || !fit.sameArea(lastFit)) {
            batcher.build(frame, planes, BatchFilter::StaticCasters, motion.still(), frame.camera.position,
                          casters);
            drawCasters(casters, staticShadow, fit.lightViewProjection, true);
            stats.staticShadowRedrawn = true;
            haveStaticShadow = true;
            shadowCopied = false;
            lastFit = fit;
        }
        batcher.build(frame, planes, BatchFilter::MovingCasters, motion.still(), frame.camera.position,
                      casters);
        GLuint sampled = staticShadow.texture;
        if (!casters.instances.empty()) {
            // The static map copied back where last frame's moving casters were (all of it after a
            // redraw): a whole map is megabytes for a software renderer to copy, the truck's corner
            // of it a few kilobytes.
            const TexelRect now = coveredTexels(casters.bounds, fit.lightViewProjection, size);
            const TexelRect copy = shadowCopied ? dirty : TexelRect{0, 0, size, size};
            if (!copy.empty()) {
                glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadow.framebuffer);
                glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadow.framebuffer);
                glBlitFramebuffer(copy.x0, copy.y0, copy.x1, copy.y1, copy.x0, copy.y0, copy.x1, copy.y1,
                                  GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            }
            shadowCopied = true;
            dirty = now;
            drawCasters(casters, shadow, fit.lightViewProjection, false);
            sampled = shadow.texture;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        return sampled;
    }

    // The height of the cloud layer over the ground, metres: driving along moves it past overhead.
    static constexpr double kCloudHeight = 400.0;

    // With vertex lighting the sky is drawn first into its small picture (before the scene's
    // framebuffer is bound: the software renderer finishes it while the scene is set up), and only
    // copied behind the scene; otherwise it is drawn whole behind the scene.
    void prepareSky(const FrameExtract& frame, double aspect, int w, int h) {
        if (!settings.vertexLighting) return;
        skyPicture.ensure(std::max(1, (w + kSkyDivisor - 1) / kSkyDivisor),
                          std::max(1, (h + kSkyDivisor - 1) / kSkyDivisor));
        glBindFramebuffer(GL_FRAMEBUFFER, skyPicture.framebuffer);
        glViewport(0, 0, skyPicture.width, skyPicture.height);
        glDisable(GL_DEPTH_TEST);
        drawSkyShader(frame, aspect);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }

    void drawSky(const FrameExtract& frame, double aspect) {
        if (!settings.vertexLighting) {
            drawSkyShader(frame, aspect);
            return;
        }
        glUseProgram(skyPictureProgram);
        glUniform1i(uniform(skyPictureProgram, "uSky"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, skyPicture.texture);
        glDepthMask(GL_FALSE);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    void drawSkyShader(const FrameExtract& frame, double aspect) {
        const double tanY = std::tan(frame.camera.fieldOfView * kPi / 360.0);
        const Quat& q = frame.camera.rotation;
        const Vec3 right = q * Vec3::right() * (tanY * aspect);
        const Vec3 up = q * Vec3::up() * tanY;
        const Vec3 forward = q * Vec3::forward();
        const Lighting& l = frame.lighting;
        glUseProgram(skyProgram);
        auto set3 = [&](const char* name, const Vec3& v) {
            glUniform3f(uniform(skyProgram, name), static_cast<float>(v.x), static_cast<float>(v.y),
                        static_cast<float>(v.z));
        };
        set3("uRight", right);
        set3("uUp", up);
        set3("uForward", forward);
        set3("uTop", l.skyTopColor);
        set3("uHorizon", l.skyHorizonColor);
        set3("uFogColor", l.fogColor);
        set3("uToSun", safeDirection(l.sunDirection) * -1.0);
        set3("uSunColor", l.sunColor);
        // The same plane the shader lays the clouds on, 0.9 noise cells to the layer's height.
        glUniform2f(uniform(skyProgram, "uCloudShift"),
                    static_cast<float>(frame.camera.position.x / kCloudHeight * 0.9),
                    static_cast<float>(frame.camera.position.z / kCloudHeight * 0.9));
        const double cover = std::isfinite(l.cloudCover) ? std::clamp(l.cloudCover, 0.0, 1.0) : 0.5;
        // No cloud at all below a cover of 0: the noise never reaches past 1.
        glUniform1f(uniform(skyProgram, "uCloudLevel"),
                    static_cast<float>(cover <= 0.0 ? 2.0 : 0.8 - 0.45 * cover));
        glUniform1f(uniform(skyProgram, "uCloudTile"), static_cast<float>(CloudTexture::kCells));
        glUniform1i(uniform(skyProgram, "uClouds"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cloudTexture);
        glDepthMask(GL_FALSE);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }

    // Makes the scene program of `variant` current, giving it this frame's uniforms the first time.
    void useScene(const SceneVariant& variant, const FrameExtract& frame, const Mat4& vp, const Mat4& lightVp,
                  GLuint shadowTexture) {
        const GLuint p = scenePrograms[variant.index()];
        glUseProgram(p);
        if (sceneReady[variant.index()]) return;
        sceneReady[variant.index()] = true;
        auto set3 = [&](const char* name, const Vec3& v) {
            glUniform3f(uniform(p, name), static_cast<float>(v.x), static_cast<float>(v.y),
                        static_cast<float>(v.z));
        };
        const Lighting& l = frame.lighting;
        glUniformMatrix4fv(uniform(p, "uViewProjection"), 1, GL_FALSE, vp.data());
        set3("uSunDirection", safeDirection(l.sunDirection));
        set3("uSunColor", l.sunColor);
        set3("uSkyAmbient", l.ambientColor);
        // The ground's light: what it throws back of the sun on it and of the sky.
        const Vec3 sun = safeDirection(l.sunDirection);
        const Vec3 onGround = l.sunColor * std::max(0.0, -sun.y) + l.ambientColor;
        set3("uGroundAmbient",
             {l.groundColor.x * onGround.x, l.groundColor.y * onGround.y, l.groundColor.z * onGround.z});
        set3("uSkyTop", l.skyTopColor);
        set3("uSkyHorizon", l.skyHorizonColor);
        set3("uFogShown", toneMapped(l.fogColor));
        set3("uEye", frame.camera.position);
        glUniform2f(uniform(p, "uFog"), static_cast<float>(l.fogStart),
                    static_cast<float>(std::max(l.fogEnd, l.fogStart + 1.0)));
        if (variant.textured || variant.water) glUniform1i(uniform(p, "uTexture"), 0);
        if (variant.shadows) {
            glUniformMatrix4fv(uniform(p, "uLightViewProjection"), 1, GL_FALSE, lightVp.data());
            const float texels = static_cast<float>(std::max(1, settings.shadowMapSize));
            glUniform1f(uniform(p, "uShadowTexel"), 1.0f / texels);
            // A texel's width on the ground (the map is orthographic: the same everywhere), and one and
            // a half of them out along the normal: past the reach of the four filter taps.
            const float acrossMap =
                std::sqrt(lightVp.at(0, 0) * lightVp.at(0, 0) + lightVp.at(0, 1) * lightVp.at(0, 1) +
                          lightVp.at(0, 2) * lightVp.at(0, 2));
            glUniform1f(uniform(p, "uShadowNormalOffset"),
                        acrossMap > 0 ? 1.5f * 2.0f / (acrossMap * texels) : 0.0f);
            glUniform1i(uniform(p, "uShadowMap"), 1);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, shadowTexture);
            glActiveTexture(GL_TEXTURE0);
        }
    }
};

GlRenderer::GlRenderer(const std::filesystem::path& textureFolder)
    : state_(std::make_unique<State>(textureFolder)) {
    State& s = *state_;
    for (int v = 0; v < kSceneVariantCount; ++v)
        s.scenePrograms[v] = linkProgram(kSceneVertexShader, kSceneFragmentShader, kRendererGlsl,
                                         sceneDefines(SceneVariant::fromIndex(v)));
    s.shadowProgram = linkProgram(kShadowVertexShader, kShadowFragmentShader);
    s.skyProgram = linkProgram(kSkyVertexShader, kSkyFragmentShader);
    s.skyPictureProgram = linkProgram(kSkyVertexShader, kSkyPictureFragmentShader);
    s.particles = std::make_unique<ParticlePass>();
    glGenVertexArrays(1, &s.skyVao);
    s.createClouds();
    s.createMeshes();
    s.waterTexture = s.textures.find("water");
    s.haloTexture = s.textures.find(kHaloTexture);
    glGenBuffers(1, &s.sceneryBuffer);
    s.staticShadow.create(s.settings.shadowMapSize);
    s.shadow.create(s.settings.shadowMapSize);
    glGetIntegerv(GL_MAX_SAMPLES, &s.maxSamples);
}

GlRenderer::~GlRenderer() {
    State& s = *state_;
    for (GpuMesh& m : s.meshes) destroyMesh(m);
    glDeleteVertexArrays(1, &s.skyVao);
    glDeleteTextures(1, &s.cloudTexture);
    glDeleteBuffers(1, &s.sceneryBuffer);
    for (GLuint p : s.scenePrograms) glDeleteProgram(p);
    glDeleteProgram(s.shadowProgram);
    glDeleteProgram(s.skyProgram);
    glDeleteProgram(s.skyPictureProgram);
    s.skyPicture.destroy();
    s.staticShadow.destroy();
    s.shadow.destroy();
    s.scaled.destroy();
    s.multisampled.destroy();
}

void GlRenderer::setSettings(const RenderSettings& settings) {
    state_->settings = settings;
    state_->settings.shadowMapSize = std::clamp(settings.shadowMapSize, 256, 4096);
    state_->settings.resolutionScale = std::clamp(settings.resolutionScale, 0.25, 1.0);
    state_->settings.multisamples = std::clamp(settings.multisamples, 0, 16);
}

const RenderSettings& GlRenderer::settings() const {
    return state_->settings;
}

const RenderStats& GlRenderer::lastStats() const {
    return state_->stats;
}

void GlRenderer::draw(const FrameExtract& frame, int width, int height) {
    const auto started = std::chrono::steady_clock::now();
    State& s = *state_;
    s.stats = RenderStats{};
    if (width <= 0 || height <= 0) return;
    const bool scaled = s.settings.resolutionScale < 0.999;
    const int w =
        scaled ? std::max(1, static_cast<int>(std::lround(width * s.settings.resolutionScale))) : width;
    const int h =
        scaled ? std::max(1, static_cast<int>(std::lround(height * s.settings.resolutionScale))) : height;
    const double aspect = static_cast<double>(w) / h;

    const CameraView& cam = frame.camera;
    const Mat4 vp = perspective(cam.fieldOfView, aspect, cam.nearClip, cam.farClip) *
                    viewFromPose(cam.position, cam.rotation);
    bool staticChanged = false;
    bool sceneryLaidOut = false;
    {
        OwnTime own(s.stats.ownMilliseconds);
        staticChanged = s.motion.update(frame);
        sceneryLaidOut = s.scenery.update(frame, s.motion.settled(), s.motion.settledChanged());
    }
    if (sceneryLaidOut) {
        // Only when the scenery changed: every other frame draws it from what the GPU already has.
        const auto& data = s.scenery.instances();
        const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(Instance));
        glBindBuffer(GL_ARRAY_BUFFER, s.sceneryBuffer);
        glBufferData(GL_ARRAY_BUFFER, bytes, bytes ? data.data() : nullptr, GL_STATIC_DRAW);
        s.stats.instanceBytesUploaded += bytes;
        s.stats.sceneryLaidOut = true;
    }
    s.stats.sceneryInstances = static_cast<int>(s.scenery.instances().size());

    s.stream.beginFrame();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // The meshes' outsides wind counter-clockwise in the game's left-handed frame: clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    GLuint shadowTexture = 0;
    Mat4 lightVp;
    if (s.settings.shadows && frame.lighting.shadows) {
        shadowTexture = s.shadowPass(frame, aspect, staticChanged);
        lightVp = s.lastFit.lightViewProjection;
    }

    // Anti-aliased: drawn with several samples a pixel and resolved at the end into the picture's
    // pixels (a driver that offers fewer gives what it has; one sample is no anti-aliasing at all).
    const int samples = std::min(s.settings.multisamples, s.maxSamples);
    const bool multisampled = samples > 1;
    // WebGL resolves samples only into a framebuffer of the very same format, which the page's own
    // may not be: there the samples go into a plain picture first, copied to the page's at the end.
    const bool viaCopy = scaled || (multisampled && kRendererGlsl == GlslTarget::Es300);
    if (viaCopy) s.scaled.ensure(w, h);
    if (multisampled) s.multisampled.ensure(w, h, samples);
    const GLuint picture = viaCopy ? s.scaled.framebuffer : 0;
    s.prepareSky(frame, aspect, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? s.multisampled.framebuffer : picture);
    glViewport(0, 0, w, h);
    glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);

    const auto planes = frustumPlanes(vp);
    {
        OwnTime own(s.stats.ownMilliseconds);
        s.batcher.build(frame, planes, BatchFilter::VisibleChanging, s.scenery.held(), cam.position,
                        s.visible);
        s.scenery.visibleRuns(planes, cam.position, s.sceneryRuns);
    }
    const std::size_t visibleOffset = s.stream.write(s.visible.instances);
    const GLuint streamBuffer = s.stream.buffer();
    // The opaque draws of both near to far (the depth test then spares the shading of what lies
    // behind), the scenery's runs among the others.
    s.opaque.clear();
    for (const Batch& b : s.sceneryRuns) s.opaque.push_back({&b, s.sceneryBuffer, 0});
    for (const Batch& b : s.visible.batches)
        if (!b.transparent) s.opaque.push_back({&b, streamBuffer, visibleOffset});
    std::stable_sort(s.opaque.begin(), s.opaque.end(),
                     [](const State::OpaqueDraw& a, const State::OpaqueDraw& b) {
                         return a.batch->nearest < b.batch->nearest;
                     });
    s.sceneReady.fill(false);
    auto drawScene = [&](const Batch& b, GLuint buffer, std::size_t offset) {
        const bool water = b.texture != 0 && b.texture == s.waterTexture;
        const SceneVariant variant{shadowTexture != 0, b.texture != 0 && !water, water,
                                   s.settings.vertexLighting && !water};
        s.useScene(variant, frame, vp, lightVp, shadowTexture);
        if (b.texture != 0) glBindTexture(GL_TEXTURE_2D, s.textures.glTexture(b.texture));
        // Closed shapes show only their outside: their inner faces need not be set up and shaded.
        // A plane (and a model's double-sided material) is seen from both sides.
        if (b.mesh >= 0 && static_cast<std::size_t>(b.mesh) < s.meshes.size() &&
            s.meshes[static_cast<std::size_t>(b.mesh)].doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        const long long triangles = s.drawBatch(b, buffer, offset);
        s.stats.triangles += triangles;
        s.stats.drawnItems += static_cast<int>(b.count);
        return triangles;
    };
    // A software renderer sets up every triangle on the driver's thread and starts its rasterising
    // threads on them only when it is handed what was drawn: handed over in pieces, the threads draw
    // the near objects while the far ones are still being set up, instead of both waiting in turn.
    // (A GPU needs no such help: there each flush only costs.)
    constexpr long long kFlushEvery = 5000;  // triangles
    long long sinceFlush = 0;
    for (const State::OpaqueDraw& d : s.opaque) {
        sinceFlush += drawScene(*d.batch, d.buffer, d.offset);
        if (s.settings.vertexLighting && sinceFlush >= kFlushEvery) {
            glFlush();
            sinceFlush = 0;
        }
    }
    // The sky after the opaque objects and before the transparent ones: drawn at the far plane, only
    // where nothing else is, so its pixels are shaded once.
    glDisable(GL_CULL_FACE);
    s.drawSky(frame, aspect);
    bool blending = false, additive = false, blendSet = false;
    for (const Batch& b : s.visible.batches) {
        if (!b.transparent) continue;
        if (!blending) {
            // Transparent last, blended over what is drawn, without hiding what lies behind them.
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        // A lamp's halo adds its light to what lies behind; everything else covers it by its alpha.
        const bool halo = b.texture != 0 && b.texture == s.haloTexture;
        if (halo != additive || !blendSet) glBlendFunc(GL_SRC_ALPHA, halo ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        additive = halo;
        blendSet = true;
        drawScene(b, streamBuffer, visibleOffset);
    }
    // Smoke and dust over everything else, all emitters in one call.
    s.stats.drawCalls += s.particles->draw(frame, vp);
    s.stats.instanceBytesUploaded += s.particles->bytesLastFrame();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    s.stats.instanceBytesUploaded += static_cast<long long>(s.stream.bytesThisFrame());

    if (multisampled) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.multisampled.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    s.stats.samples = multisampled ? samples : 1;
    if (viaCopy) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.scaled.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glBindVertexArray(0);
    // Hand the frame to the driver now: one that queues GL calls to a thread of its own starts on
    // them while the game draws its interface, instead of when the picture is shown.
    glFlush();
    s.stats.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Reads from the window's framebuffer, four bytes per pixel. GL returns the bottom row first and
// the result starts with the top row: with a height of 3, output rows 0, 1, 2 come from rows 2, 1,
// 0.
std::vector<unsigned char> GlRenderer::readPixels(int width, int height) const {
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row,
                    &topDown[static_cast<std::size_t>(y) * row]);
    return topDown;
}

std::vector<std::string> GlRenderer::shaderErrors(GlslTarget target) {
    std::vector<std::string> errors;
    auto check = [&](const char* vertex, const char* fragment, const std::string& defines) {
        try {
            glDeleteProgram(linkProgram(vertex, fragment, target, defines));
        } catch (const std::exception& e) {
            errors.emplace_back(e.what());
        }
    };
    for (int v = 0; v < kSceneVariantCount; ++v)
        check(kSceneVertexShader, kSceneFragmentShader, sceneDefines(SceneVariant::fromIndex(v)));
    check(kShadowVertexShader, kShadowFragmentShader, {});
    check(kSkyVertexShader, kSkyFragmentShader, {});
    check(kSkyVertexShader, kSkyPictureFragmentShader, {});
    check(kParticleVertexShader, kParticleFragmentShader, {});
    check(kInterfaceVertexShader, kInterfaceFragmentShader, {});
    return errors;
}

void GlRenderer::prepareDriver() {
    // Mesa says on stderr that an option came from the environment unless told to keep quiet; the
    // game's output is read by scenario runs and must stay the game's own.
    if (!std::getenv("mesa_glthread") && !std::getenv("MESA_DEBUG")) setenv("MESA_DEBUG", "silent", 0);
    // Values already in the environment win, because overwrite is 0. Mesa reads these variables
    // itself, so they must be set before it creates the context.
    setenv("mesa_glthread", "true", /*overwrite=*/0);
}

// Blocks until the GL has carried out everything issued so far, unlike the glFlush at the end of
// draw().
void GlRenderer::finish() {
    glFinish();
}

std::string GlRenderer::rendererName() {
#if defined(__EMSCRIPTEN__)
    // A browser names only itself as the renderer ("WebKit WebGL"); the graphics driver under it
    // (SwiftShader, say) is the unmasked name, where the browser tells it.
    constexpr GLenum kUnmaskedRenderer = 0x9246;
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                          "WEBGL_debug_renderer_info"))
        if (const auto* unmasked = glGetString(kUnmaskedRenderer))
            return reinterpret_cast<const char*>(unmasked);
#endif
    const auto* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

// A case-sensitive search anywhere in the name, so extra text around it, as in "llvmpipe (LLVM)",
// still matches. An empty name counts as not software.
bool GlRenderer::isSoftwareRenderer(const std::string& name) {
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace engine::render

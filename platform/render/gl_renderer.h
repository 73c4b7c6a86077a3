#pragma once

// Draws a frame's extract with OpenGL 3.3 core (through libepoxy): the opaque objects as instanced
// draws per mesh and texture near to far (the scenery, what stands still, from a buffer kept on the
// GPU; the rest written each frame), the sky gradient behind them, then the transparent ones back to
// front, lit by the sun with a shadow map, ambient light and fog. Needs a current GL context (the
// window's). Only reads the extract.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/render_settings.h"
#include "platform/render/shader_sources.h"
#include "platform/view/frame_renderer.h"

namespace engine::render {

class GlRenderer final : public FrameRenderer {
  public:
    // `textureFolder`: where textures named as PNG files ("crate.png") are looked up.
    explicit GlRenderer(const std::filesystem::path& textureFolder);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void draw(const FrameExtract& frame, int width, int height) override;

    void setSettings(const RenderSettings& settings);
    const RenderSettings& settings() const;
    const RenderStats& lastStats() const;

    // Compiles and links every shader of the game (the scene's and the interface's) for `target` in the
    // current context (one that takes GLSL ES 3.00 too, as Mesa's does), and returns what failed.
    static std::vector<std::string> shaderErrors(GlslTarget target);

    // To be called before the window's GL context is made: asks Mesa to run its GL calls on a
    // driver thread of its own (unless the player's environment already says otherwise). With a
    // software renderer the driver does the vertex work inside the draw calls; on its own thread
    // that work leaves the game's thread free. Other drivers ignore it.
    static void prepareDriver();

    // Waits until the GPU has finished every command so far (benchmarks time whole frames with it).
    static void finish();

    // The pixels of the default framebuffer as last drawn, rows from the top, RGBA.
    std::vector<unsigned char> readPixels(int width, int height) const;

    // The GL_RENDERER string, to tell a software renderer from a GPU.
    static std::string rendererName();
    static bool isSoftwareRenderer(const std::string& name);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Writes RGBA pixels (rows from the top) as a PNG file; an error text when it cannot.
std::optional<std::string> writePng(const std::filesystem::path& file, int width, int height,
                                    const std::vector<unsigned char>& rgba);

}  // namespace engine::render

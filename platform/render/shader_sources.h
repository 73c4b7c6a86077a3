#pragma once

// The renderer's GLSL, written once for both desktop OpenGL 3.3 core and OpenGL ES 3.0 (the phone
// build): each source leaves out the #version line, which `withVersion` puts in front.

#include <string>

namespace engine::render {

enum class GlslTarget { Desktop330, Es300 };

// The GLSL of the OpenGL the renderer runs on: ES 3.0 in the browser build (WebGL2).
#if defined(TRUCKGAME_GLES)
inline constexpr GlslTarget kRendererGlsl = GlslTarget::Es300;
#else
inline constexpr GlslTarget kRendererGlsl = GlslTarget::Desktop330;
#endif

// `defines`: #define lines that pick a variant of the source, put after the version line.
std::string withVersion(const char* body, GlslTarget target, bool fragment, const std::string& defines = {});

// The scene shader is compiled once per combination of these, each picked per pass and batch.
struct SceneVariant {
    bool shadows = false;   // samples the sun's shadow map
    bool textured = false;  // reads the batch's texture (a plain batch is white under its colour)
    // Water: its texture's grain as ripples on a mirror of the sky, and a shore along its edges
    // (always textured).
    bool water = false;
    // Light and fog worked out per vertex, not per pixel (water keeps its pixels' ripples).
    bool vertexLit = false;

    int index() const { return (shadows ? 6 : 0) + (vertexLit ? 3 : 0) + (water ? 2 : textured ? 1 : 0); }
    static SceneVariant fromIndex(int i) { return {i >= 6, i % 3 == 1, i % 3 == 2, i % 6 >= 3}; }
};
inline constexpr int kSceneVariantCount = 12;

std::string sceneDefines(const SceneVariant& variant);

extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kParticleVertexShader;
extern const char* const kParticleFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
extern const char* const kSkyPictureFragmentShader;
// The interface over the picture: boxes in a colour, or text and images from a texture under it.
extern const char* const kInterfaceVertexShader;
extern const char* const kInterfaceFragmentShader;

}  // namespace engine::render

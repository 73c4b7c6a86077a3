#pragma once

// The renderer's GLSL, written once for both desktop OpenGL 3.3 core and OpenGL ES 3.0 (the phone
// build): each source leaves out the #version line, which `withVersion` puts in front.

#include <string>

namespace engine::render {

enum class GlslTarget { Desktop330, Es300 };

std::string withVersion(const char* body, GlslTarget target, bool fragment);

extern const char* const kSceneVertexShader;
extern const char* const kSceneFragmentShader;
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace engine::render

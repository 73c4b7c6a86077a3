#pragma once

// Compiling and linking the renderer's shaders (shader_sources.h) in the current GL context, for one
// GLSL target: every program of the game goes this one way, so the check that they build for OpenGL
// ES as well covers them all.

#include <string>

#include "platform/render/gl_api.h"
#include "platform/render/shader_sources.h"

namespace engine::render {

// The linked program; throws std::runtime_error with the driver's log when a stage does not compile
// or the program does not link.
GLuint linkProgram(const char* vertex, const char* fragment, GlslTarget target = kRendererGlsl,
                   const std::string& defines = {});

}  // namespace engine::render

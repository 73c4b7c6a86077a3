/*
 * Builds a GL program from two shader bodies. linkProgram() has withVersion() put the target's
 * header and the defines before each body, compiles both through compile() and links them. The
 * caller owns the returned program; on a failure the objects made so far are deleted before the
 * exception leaves.
 */
#include "platform/render/shader_program.h"

#include <array>
#include <stdexcept>

namespace engine::render {

namespace {

GLuint compile(GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled, so the message stays a valid string even when the driver writes no log.
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader does not compile: ") + log.data());
    }
    return shader;
}

}  // namespace

GLuint linkProgram(const char* vertex, const char* fragment, GlslTarget target, const std::string& defines) {
    const GLuint vs = compile(GL_VERTEX_SHADER, withVersion(vertex, target, false, defines));
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, withVersion(fragment, target, true, defines));
    } catch (...) {
        // compile() has already deleted its own failed shader; the vertex shader is a bare handle
        // that nothing else would release.
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error(std::string("a shader program does not link: ") + log.data());
    }
    return program;
}

}  // namespace engine::render

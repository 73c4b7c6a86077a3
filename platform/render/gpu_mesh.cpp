/*
 * Copies a mesh into GPU buffers and records its layout in a vertex array that a draw can bind as
 * a whole. The instance attributes are only enabled here, without a pointer, so one must be set
 * for each before drawing.
 */
#include "platform/render/gpu_mesh.h"

#include "platform/render/gl_api.h"

namespace engine::render {

namespace {

void attribute(GLuint index, GLint components, GLsizei stride, std::size_t firstFloat) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                          // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset as a pointer
                          reinterpret_cast<void*>(firstFloat * sizeof(float)));
}

}  // namespace

GpuMesh uploadMesh(const std::vector<float>& vertices, int floatsPerVertex,
                   const std::vector<std::uint32_t>& indices, bool doubleSided) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices);
    // The vertex array records this binding, so it has to be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // In bytes: 8 floats give 32, 15 give 60.
    const auto stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
    attribute(0, 3, stride, 0);
    attribute(1, 3, stride, 3);
    attribute(2, 2, stride, 6);
    // With 8 floats both arrays stay disabled, and the vertices read the context's constant values
    // instead.
    if (floatsPerVertex >= 15) {
        attribute(kMaterialAttribute, 4, stride, 8);
        attribute(kSurfaceAttribute, 3, stride, 12);
    }
    // Locations 3 to 7, then 10; divisor 1 moves them on once per instance, not per vertex.
    for (unsigned i = 0; i < kInstanceAttributes; ++i) {
        glEnableVertexAttribArray(instanceAttribute(i));
        glVertexAttribDivisor(instanceAttribute(i), 1);
    }
    glBindVertexArray(0);
    m.indexCount = static_cast<int>(indices.size());
    m.doubleSided = doubleSided;
    return m;
}

void destroyMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertices) glDeleteBuffers(1, &m.vertices);
    if (m.indices) glDeleteBuffers(1, &m.indices);
    // Zeroed names make a second call do nothing.
    m = GpuMesh{};
}

void setPrimitiveMaterialDefaults() {
    glVertexAttrib4f(kMaterialAttribute, 1.0f, 1.0f, 1.0f, 1.0f);
    // Metalness and roughness below 0: the instance's own (the object's MeshRenderer) hold.
    glVertexAttrib4f(kSurfaceAttribute, 0.0f, -1.0f, -1.0f, 1.0f);
}

}  // namespace engine::render

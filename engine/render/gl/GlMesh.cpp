/*
 * Checks a mesh, copies it into GPU buffers and records in a vertex array how to read them,
 * together with per-instance data from a buffer it is handed. Upload does all of this once;
 * DrawInstanced then binds the array and moves the instance attributes only when the offset
 * differs from the last one used. The instance buffer is borrowed: it is shared by handle and not
 * deleted here. All of it needs a current GL context, the destructor included.
 */
#include "engine/render/gl/GlMesh.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<GlMesh> GlMesh::Upload(const Mesh& mesh, GLuint instanceBuffer) {
    const std::size_t vertexCount = mesh.positions.size();
    if (vertexCount == 0 || mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
        log::Error("[RENDER] Mesh \"{}\" has no whole triangles; it is not drawn.", mesh.name);
        return nullptr;
    }
    // GL does not promise to catch an index past the vertex buffer when drawing, so such a mesh is
    // refused before any GL object exists.
    for (std::uint32_t index : mesh.indices)
        if (index >= vertexCount) {
            log::Error("[RENDER] Mesh \"{}\" has index {} past its {} vertices; it is not drawn.", mesh.name,
                       index, vertexCount);
            return nullptr;
        }

    // Missing normals read as up, so a mesh authored without them still draws lit from above.
    std::vector<float> interleaved;
    interleaved.reserve(vertexCount * 6);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vec3& p = mesh.positions[i];
        const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0.0f, 1.0f, 0.0f);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }

    std::unique_ptr<GlMesh> gl(new GlMesh());
    glGenVertexArrays(1, &gl->_vertexArray);
    glGenBuffers(1, &gl->_vertexBuffer);
    glGenBuffers(1, &gl->_indexBuffer);
    // Bound first, because the attribute setup and the index buffer binding below are recorded in
    // the bound vertex array.
    glBindVertexArray(gl->_vertexArray);

    glBindBuffer(GL_ARRAY_BUFFER, gl->_vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    const GLsizei vertexStride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    // Captures the buffer bound to GL_ARRAY_BUFFER at this moment, so binding the instance buffer
    // later leaves attributes 0 and 1 alone.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vertexStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vertexStride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->_indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    gl->_indexCount = static_cast<GLsizei>(mesh.indices.size());
    gl->_closed = mesh.closed;

    // Locations 2 to 5 take the model matrix and 6 the colour; a divisor of 1 advances them once
    // per instance instead of once per vertex.
    for (GLuint attribute = 2; attribute <= 6; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    gl->_instanceBuffer = instanceBuffer;
    gl->PointInstances(0);
    for (const Vec3& p : mesh.positions)
        gl->_radius = std::max(gl->_radius, glm::length(p));

    // The vertex array is released first, so later index buffer bindings elsewhere cannot change
    // it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return gl;
}

// With the vertex array bound. GL 3.3 and GLES 3.0 have no base instance, so a draw at another offset
// points the instance attributes there instead.
void GlMesh::PointInstances(std::size_t offset) const {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const GLsizei stride = sizeof(MeshInstance);
    // A matrix attribute fills four locations, one per column: column 2 goes to location 4, 32
    // bytes into the matrix.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + offsetof(MeshInstance, model) +
                                                            column * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(MeshInstance, color)));
    // Remembered so that DrawInstanced can skip this work; it must match what the vertex array
    // holds.
    _instanceOffset = offset;
}

GlMesh::~GlMesh() {
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void GlMesh::DrawInstanced(int instanceCount, std::size_t instanceOffset) const {
    glBindVertexArray(_vertexArray);
    // An instance takes 80 bytes, so a draw starting at instance 10 passes 800. The vertex array
    // must be bound before the attributes are moved.
    if (instanceOffset != _instanceOffset)
        PointInstances(instanceOffset);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, instanceCount);
}

}  // namespace engine

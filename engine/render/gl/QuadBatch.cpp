#include "engine/render/gl/QuadBatch.h"

#include <cstddef>

namespace engine {

QuadBatch::QuadBatch() {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

void QuadBatch::Add(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& uvMin,
                    const Vec2& uvMax, Color color) {
    auto vertex = [&](const Vec3& p, float u, float v) {
        return Vertex{{p.x, p.y, p.z}, {u, v}, {color.r, color.g, color.b, color.a}};
    };
    const Vertex va = vertex(a, uvMin.x, uvMin.y);
    const Vertex vb = vertex(b, uvMax.x, uvMin.y);
    const Vertex vc = vertex(c, uvMax.x, uvMax.y);
    const Vertex vd = vertex(d, uvMin.x, uvMax.y);
    _vertices.insert(_vertices.end(), {va, vb, vc, va, vc, vd});
}

void QuadBatch::Flush() {
    if (_vertices.empty())
        return;
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    _vertices.clear();
}

}  // namespace engine

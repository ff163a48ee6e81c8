/*
 * Gathers quads as plain triangles in memory and streams them to one vertex buffer. Add touches
 * only the vector; Upload copies the whole of it to the GPU, and Draw reads ranges of that copy,
 * so a quad added after Upload cannot be drawn before the next one. Flush runs the three steps in
 * order for callers that need no ranges.
 */
#include "engine/render/gl/QuadBatch.h"

#include <cstddef>

namespace engine {

namespace {

constexpr std::size_t kFirstCapacity = 64 * 1024;

}  // namespace

// Needs a current GL context. The vertex array records the buffer bound at each attribute call, so
// Draw binds the array alone. Locations 0, 1 and 2 must match the inputs of kQuadVertex.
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
    // Two triangles sharing the diagonal a–c. QuadCount divides by these six vertices.
    _vertices.insert(_vertices.end(), {va, vb, vc, va, vc, vd});
}

void QuadBatch::Upload() {
    if (_vertices.empty())
        return;
    const std::size_t bytes = _vertices.size() * sizeof(Vertex);
    // Storage of one size, orphaned every frame, comes back from the driver's heap instead of growing it.
    std::size_t capacity = _capacity ? _capacity : kFirstCapacity;
    // A vertex is 36 bytes, so the first capacity holds 303 quads; 304 need 65,664 bytes and
    // double it to 131,072.
    while (capacity < bytes)
        capacity *= 2;
    _capacity = capacity;
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // Passing null gives the buffer fresh storage, so the driver need not wait for draws still
    // reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void QuadBatch::Draw(std::size_t first, std::size_t count) const {
    if (count == 0)
        return;
    glBindVertexArray(_vertexArray);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

void QuadBatch::Flush() {
    if (_vertices.empty())
        return;
    Upload();
    Draw(0, _vertices.size());
    Clear();
}

}  // namespace engine

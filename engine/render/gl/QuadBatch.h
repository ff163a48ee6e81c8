#pragma once

#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace engine {

/// Quads gathered in drawing order and drawn in one call with the quad shader bound by the caller.
class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Corners counter-clockwise from `a`, with texture corners `uvMin` (at a) and `uvMax` (at c).
    void Add(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec2& uvMin, const Vec2& uvMax,
             Color color);
    bool IsEmpty() const { return _vertices.empty(); }
    int QuadCount() const { return static_cast<int>(_vertices.size() / 6); }
    /// Draws and empties the batch.
    void Flush();

private:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
    };

    std::vector<Vertex> _vertices;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
};

}  // namespace engine

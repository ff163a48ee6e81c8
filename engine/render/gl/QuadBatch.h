#pragma once

#include <cstddef>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace engine {

/// Quads gathered in drawing order, sent in one upload, and drawn in runs with the quad shader bound by
/// the caller. The buffer keeps its size from frame to frame, so once it has grown nothing is allocated.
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
    /// Vertices gathered so far: six a quad, so a run of quads is a range of them.
    std::size_t VertexCount() const { return _vertices.size(); }

    /// Sends what was gathered; Draw reads it until Clear.
    void Upload();
    /// Draws `count` vertices from `first` of what was uploaded.
    void Draw(std::size_t first, std::size_t count) const;
    void Clear() { _vertices.clear(); }
    /// Uploads, draws everything and empties the batch.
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
    std::size_t _capacity = 0;
};

}  // namespace engine

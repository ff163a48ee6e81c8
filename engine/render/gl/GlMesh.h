#pragma once

#include <cstddef>
#include <memory>

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"

namespace engine {

/// A mesh uploaded to the GPU, drawn instanced: its vertex array also reads one model matrix and
/// one colour per instance from `instanceBuffer`, from the offset each draw names.
class GlMesh {
public:
    /// Null, with an error line, for a mesh without triangles or with indices out of range.
    static std::unique_ptr<GlMesh> Upload(const Mesh& mesh, GLuint instanceBuffer);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// `instanceCount` instances laid out from byte `instanceOffset` of the instance buffer.
    void DrawInstanced(int instanceCount, std::size_t instanceOffset = 0) const;
    /// The distance of its farthest vertex from its origin.
    float Radius() const { return _radius; }
    /// Whether the faces turned away from the camera may be culled (see Mesh::closed).
    bool Closed() const { return _closed; }

private:
    GlMesh() = default;
    void PointInstances(std::size_t offset) const;

    GLuint _vertexArray = 0;
    GLuint _instanceBuffer = 0;
    mutable std::size_t _instanceOffset = 0;
    float _radius = 0.0f;
    bool _closed = false;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLsizei _indexCount = 0;
};

/// What each instance carries, laid out as the lit shader reads it.
struct MeshInstance {
    float model[16];
    float color[4];
};

}  // namespace engine

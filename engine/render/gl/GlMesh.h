#pragma once

#include <memory>

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"

namespace engine {

/// A mesh uploaded to the GPU, drawn instanced: its vertex array also reads one model matrix and
/// one colour per instance from `instanceBuffer`.
class GlMesh {
public:
    /// Null, with an error line, for a mesh without triangles or with indices out of range.
    static std::unique_ptr<GlMesh> Upload(const Mesh& mesh, GLuint instanceBuffer);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void DrawInstanced(int instanceCount) const;

private:
    GlMesh() = default;
    GLuint _vertexArray = 0;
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

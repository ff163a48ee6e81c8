#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace engine {

class GlProgram;
class InstanceBuffer;

/// The world's particle sparks: square billboards facing the camera, one instance each (centre, size,
/// colour) in the frame's instance buffer, all drawn in one call in the order added.
class ParticleBillboards {
public:
    /// Null, with an error line, when its shader does not build.
    static std::unique_ptr<ParticleBillboards> Create(const InstanceBuffer& instances);
    ~ParticleBillboards();
    ParticleBillboards(const ParticleBillboards&) = delete;
    ParticleBillboards& operator=(const ParticleBillboards&) = delete;

    void Clear() { _sparks.clear(); }
    void Add(const Vec3& center, float size, Color color);
    std::size_t Count() const { return _sparks.size(); }
    /// Appends the sparks to the instance buffer before it is uploaded.
    void Stage(InstanceBuffer& instances);
    /// Draws what Stage appended, with blending set up by the caller.
    void Draw(const glm::mat4& viewProjection, const Vec3& right, const Vec3& up) const;

private:
    struct Spark {
        float center[3];
        float size;
        float color[4];
    };

    ParticleBillboards() = default;

    std::unique_ptr<GlProgram> _program;
    GLint _viewProjection = -1;
    GLint _right = -1;
    GLint _up = -1;
    GLuint _vertexArray = 0;
    GLuint _corners = 0;
    GLuint _instanceBuffer = 0;
    std::size_t _offset = 0;
    std::vector<Spark> _sparks;
};

}  // namespace engine

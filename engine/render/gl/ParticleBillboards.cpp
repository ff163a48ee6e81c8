/*
 * Draws particles as instanced camera-facing squares: six shared corner vertices, and one Spark
 * per particle read from the frame's instance buffer. Each frame runs Clear, Add for each
 * particle, Stage, the instance buffer's Upload, then Draw. The list must stay unchanged between
 * Stage and Draw, because Draw takes its instance count from the list but its data from the staged
 * copy.
 */
#include "engine/render/gl/ParticleBillboards.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/InstanceBuffer.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {

namespace {

// Two triangles of a square one unit across, counter-clockwise as the camera sees them.
constexpr float kCorners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};

}  // namespace

std::unique_ptr<ParticleBillboards> ParticleBillboards::Create(const InstanceBuffer& instances) {
    auto program = GlProgram::Build("particle", shaders::kParticleVertex, shaders::kParticleFragment);
    if (!program)
        return nullptr;
    std::unique_ptr<ParticleBillboards> billboards(new ParticleBillboards());
    billboards->_viewProjection = program->Uniform("uViewProjection");
    billboards->_right = program->Uniform("uRight");
    billboards->_up = program->Uniform("uUp");
    billboards->_program = std::move(program);
    // Only the buffer's name is kept, so Stage must be given this same buffer, and it must outlive
    // the draws.
    billboards->_instanceBuffer = instances.Id();

    glGenVertexArrays(1, &billboards->_vertexArray);
    glGenBuffers(1, &billboards->_corners);
    glBindVertexArray(billboards->_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, billboards->_corners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    // The divisor of 1 advances these attributes once per square instead of once per corner. Their
    // pointers are left to Draw, since the sparks' offset can change from frame to frame.
    glEnableVertexAttribArray(1);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return billboards;
}

ParticleBillboards::~ParticleBillboards() {
    glDeleteBuffers(1, &_corners);
    glDeleteVertexArrays(1, &_vertexArray);
}

void ParticleBillboards::Add(const Vec3& center, float size, Color color) {
    _sparks.push_back(Spark{{center.x, center.y, center.z}, size, {color.r, color.g, color.b, color.a}});
}

void ParticleBillboards::Stage(InstanceBuffer& instances) {
    _offset = instances.Append(_sparks.data(), _sparks.size() * sizeof(Spark));
}

void ParticleBillboards::Draw(const glm::mat4& viewProjection, const Vec3& right, const Vec3& up) const {
    if (_sparks.empty())
        return;
    _program->Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_right, 1, glm::value_ptr(right));
    glUniform3fv(_up, 1, glm::value_ptr(up));
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const GLsizei stride = sizeof(Spark);
    // Four floats from `center` take in `size` as the fourth, as the two lie side by side. With
    // 100 bytes staged earlier, Append rounds the offset up to 112: centres start at byte 112,
    // colours at 128, and both step by 32.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(_offset + offsetof(Spark, center)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(_offset + offsetof(Spark, color)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(_sparks.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace engine

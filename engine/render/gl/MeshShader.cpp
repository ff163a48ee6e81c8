/*
 * Builds a mesh shader and sorts its uniforms into those set per frame and those fed by materials.
 * Build resolves the frame's locations by fixed name, then walks the active uniforms and records
 * the rest as properties with their location and type. SetMaterial later goes through that list,
 * so drawing needs no lookup by uniform name.
 */
#include "engine/render/gl/MeshShader.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <variant>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace engine {

namespace {

// These names must match the ones Build looks up: a frame uniform missing here would also become a
// material property, and SetMaterial would overwrite it.
constexpr const char* kFrameUniforms[] = {"uViewProjection", "uCameraPosition", "uLightDirection",
                                          "uAmbient",        "uFogColor",       "uFogDensity"};

bool IsFrameUniform(const std::string& name) {
    return std::find(std::begin(kFrameUniforms), std::end(kFrameUniforms), name) != std::end(kFrameUniforms);
}

}  // namespace

std::unique_ptr<MeshShader> MeshShader::Build(std::string_view id, std::string_view vertex,
                                              std::string_view fragment) {
    auto program = GlProgram::Build(id, vertex, fragment);
    if (!program)
        return nullptr;
    auto shader = std::make_unique<MeshShader>();
    shader->viewProjection = program->Uniform("uViewProjection");
    shader->cameraPosition = program->Uniform("uCameraPosition");
    shader->lightDirection = program->Uniform("uLightDirection");
    shader->ambient = program->Uniform("uAmbient");
    shader->fogColor = program->Uniform("uFogColor");
    shader->fogDensity = program->Uniform("uFogDensity");
    for (const GlProgram::ActiveUniform& uniform : program->ActiveUniforms()) {
        if (IsFrameUniform(uniform.name))
            continue;
        const bool vector =
            uniform.type == GL_FLOAT_VEC2 || uniform.type == GL_FLOAT_VEC3 || uniform.type == GL_FLOAT_VEC4;
        // Matrices, samplers, integers and arrays (size above 1) end here. They cost a warning but
        // do not fail the build, and SetMaterial never writes them.
        if ((uniform.type != GL_FLOAT && !vector) || uniform.size != 1) {
            log::Warning(
                "[RENDER] Shader \"{}\": uniform \"{}\" is neither a float nor a vector; no material "
                "property reaches it.",
                id, uniform.name);
            continue;
        }
        shader->properties.push_back({PropertyId::Of(uniform.name), uniform.location, uniform.type});
    }
    shader->program = std::move(program);
    return shader;
}

// Every property uniform is written for every material: one without the property reads zero rather
// than whatever the material drawn before it left there.
void MeshShader::SetMaterial(const Material& material) const {
    for (const Property& property : properties) {
        const Material::Value* value = material.FindValue(property.id);
        // The value's type must fit the uniform's: a colour stored under a float uniform's name
        // reads as zero, and so does a float under a vector's.
        if (property.type == GL_FLOAT) {
            const float* f = value ? std::get_if<float>(value) : nullptr;
            glUniform1f(property.location, f ? *f : 0.0f);
            continue;
        }
        Vec4 v(0.0f);
        if (const Vec4* vector = value ? std::get_if<Vec4>(value) : nullptr)
            v = *vector;
        else if (const Color* color = value ? std::get_if<Color>(value) : nullptr)
            v = Vec4(color->r, color->g, color->b, color->a);
        // Narrower vectors take the leading components: a colour of (1, 0.5, 0.25, 1) reaches a
        // vec3 as (1, 0.5, 0.25), its alpha dropped.
        if (property.type == GL_FLOAT_VEC2)
            glUniform2fv(property.location, 1, glm::value_ptr(v));
        else if (property.type == GL_FLOAT_VEC3)
            glUniform3fv(property.location, 1, glm::value_ptr(v));
        else
            glUniform4fv(property.location, 1, glm::value_ptr(v));
    }
}

}  // namespace engine

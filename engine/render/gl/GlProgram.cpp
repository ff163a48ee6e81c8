/*
 * Compiles a vertex and a fragment shader, links them into a program and lists the uniforms the
 * linked program really uses. Build logs the driver's message at the step that fails and returns
 * null, deleting what it had created, so a GlProgram that exists has linked. The object owns the
 * program handle and deletes it at the end, which needs a current GL context.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// GLSL wants the version directive ahead of all other code, so sources are passed in without one.
// GLSL ES also has no default float precision in fragment shaders, hence the second line.
std::string VersionHeader() {
    if (epoxy_is_desktop_gl())
        return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\n";
}

// Returns 0 on failure, a name GL does not give to a real shader.
GLuint Compile(GLenum stage, std::string_view name, std::string_view source) {
    const std::string text = VersionHeader() + std::string(source);
    const GLuint shader = glCreateShader(stage);
    const char* ptr = text.c_str();
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. At least one zeroed character is kept, so an
    // empty log still prints as an empty string.
    std::vector<char> message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(message.size()), nullptr, message.data());
    log::Error("[RENDER] Shader \"{}\" ({}) does not compile: {}", name,
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", message.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view name, std::string_view vertexSource,
                                            std::string_view fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexSource);
    // Skipped when the vertex stage failed, so only that first error is logged.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, name, fragmentSource) : 0;
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader attached to a program is only marked here and goes away with the program, so this
    // is right whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(message.size()), nullptr, message.data());
        log::Error("[RENDER] Shader \"{}\" does not link: {}", name, message.data());
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

std::vector<GlProgram::ActiveUniform> GlProgram::ActiveUniforms() const {
    GLint count = 0;
    GLint longest = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<ActiveUniform> uniforms;
    std::vector<char> name(static_cast<std::size_t>(longest > 0 ? longest : 1), '\0');
    for (GLint i = 0; i < count; ++i) {
        ActiveUniform uniform;
        GLsizei length = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), &length,
                           &uniform.size, &uniform.type, name.data());
        // Copied out by length, because the next round overwrites the shared name buffer.
        uniform.name.assign(name.data(), static_cast<std::size_t>(length));
        uniform.location = glGetUniformLocation(_program, uniform.name.c_str());
        // Members of uniform blocks are active but have location -1; they cannot be set through
        // glUniform calls and are left out.
        if (uniform.location >= 0)
            uniforms.push_back(std::move(uniform));
    }
    return uniforms;
}

GlProgram::~GlProgram() {
    glDeleteProgram(_program);
}

}  // namespace engine

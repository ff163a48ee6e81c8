#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace engine {

/// A linked vertex and fragment shader pair. Sources are written in the subset shared by desktop
/// GL 3.3 and GLES 3.0; the version line is chosen for the context at hand.
class GlProgram {
public:
    /// Null, with an error line naming `name` and the compiler's message, when it does not build.
    static std::unique_ptr<GlProgram> Build(std::string_view name, std::string_view vertexSource,
                                            std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

    struct ActiveUniform {
        std::string name;
        GLint location = -1;
        GLenum type = 0;
        GLint size = 0;
    };
    /// The uniforms the linker kept (declared and used), outside blocks.
    std::vector<ActiveUniform> ActiveUniforms() const;

private:
    explicit GlProgram(GLuint program) : _program(program) {}
    GLuint _program;
};

}  // namespace engine

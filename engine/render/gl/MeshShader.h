#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/PropertyId.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class Material;

/// A shader that draws mesh renderers, with the places of its uniforms looked up once when it is
/// built: the frame's (camera, light, fog) by their fixed names, and every other float or vector
/// uniform as the material property of the same name.
struct MeshShader {
    struct Property {
        PropertyId id;
        GLint location = -1;
        GLenum type = 0;
    };

    std::unique_ptr<GlProgram> program;
    GLint viewProjection = -1, cameraPosition = -1, lightDirection = -1, ambient = -1, fogColor = -1,
          fogDensity = -1;
    std::vector<Property> properties;
    /// The frame whose uniforms it last received; shaders nothing draws with are left alone.
    unsigned frame = 0;

    /// Null, with an error line naming `id`, when the sources do not build.
    static std::unique_ptr<MeshShader> Build(std::string_view id, std::string_view vertex,
                                             std::string_view fragment);

    /// Uploads the material's properties, with the program in use.
    void SetMaterial(const Material& material) const;
};

}  // namespace engine

#pragma once

#include <string>

namespace engine {

/// A shader the game registers by id (through Assets) for materials to name. Sources are written in
/// the subset GL 3.3 core and GLES 3.0 share, without the version line. Vertex inputs are the mesh's:
/// `aPosition` (0), `aNormal` (1), the model matrix's columns `aModel0`..`aModel3` (2..5) and the
/// renderer's colour `aColor` (6). The backend sets `uViewProjection`, `uCameraPosition`,
/// `uLightDirection`, `uAmbient`, `uFogColor` and `uFogDensity` where they are declared; every other
/// float or vector uniform takes the material's property of the same name, or zero without one.
struct ShaderSource {
    static constexpr const char* kAssetKind = "shader";

    std::string vertex;
    std::string fragment;
};

/// What makes `source` no shader stage the renderer can build, as a phrase ("is empty"), or empty when
/// it may be one: something besides comments, a `main` function, and no version line of its own (the
/// renderer writes the one its context takes). Only a GL driver can tell the rest.
std::string ShaderSourceProblem(const std::string& source);

}  // namespace engine

#pragma once

#include <string>

#include "engine/render/gl/GlRenderBackend.h"

namespace engine {
class Assets;
}

namespace content {

/// The game's look that the engine draws but does not choose: the shaders materials name, the looks
/// of particle effects (both authored in `presentation/looks.json`) and the characters text must show.
struct LookAssets {
    static constexpr const char* kFile = "presentation/looks.json";
    /// Gates, members and the celebration all burst in the same sparks.
    static constexpr const char* kSparks = "sparks";

    /// Registers every authored shader and particle look. False, with one error line naming the file,
    /// the field and the problem, when the record or a shader file cannot be read.
    static bool Register(engine::Assets& assets, const std::string& contentDir);

    /// How the game's window renders: assets from `assets`, and glyphs for every language of the
    /// translation table and the gate labels' signs.
    static engine::GlRenderOptions RenderOptions(const engine::Assets& assets);
};

}  // namespace content

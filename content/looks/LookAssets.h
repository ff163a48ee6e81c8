#pragma once

#include <string>
#include <vector>

#include "engine/render/ShaderSource.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {
class Assets;
}

namespace content {

std::string DefaultContentDir();

/// The game's look that the engine draws but does not choose: the shaders materials name, the looks
/// of particle effects (both authored in `presentation/looks.json`) and the characters text must show.
struct LookAssets {
    static constexpr const char* kFile = "presentation/looks.json";
    /// Gates, members and the celebration all burst in the same sparks.
    static constexpr const char* kSparks = "sparks";
    /// Paper strips in the team colours over the result screen of a won stage.
    static constexpr const char* kConfetti = "confetti";
    /// The interface's font: bold and round enough to read at a glance, with every glyph the
    /// translation table and the gate signs need.
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/lato/Lato-Black.ttf";
    /// Where a machine without it still finds a bold font.
    static constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// The interface's pictures, `<id>.svg`, inside the content folder.
    static constexpr const char* kIconFolder = "icons";

    /// Registers every authored shader and particle look. False, with one error line naming the file,
    /// the field and the problem, when the record or a shader file cannot be read.
    static bool Register(engine::Assets& assets, const std::string& contentDir);

    /// An authored shader with the field that names it, for checks that build it.
    struct AuthoredShader {
        std::string id;
        std::string field;
        /// The source files, as the record names them.
        std::string files;
        engine::ShaderSource source;
    };
    /// The shaders of the record whose sources read, quietly: Register says what is wrong with the rest.
    static std::vector<AuthoredShader> ReadShaders(const std::string& contentDir);

    /// Opens and rasterises every picture of the icon folder, as the canvas painter would: one error
    /// line for each that is not a regular file or not a readable SVG, or whose name no sprite id can
    /// take. Returns how many.
    static int CheckPictures(const std::string& contentDir);
    /// How the game's window renders: assets from `assets`, the interface's font with glyphs for every
    /// language of the translation table and the gate labels' signs, and the pictures of `contentDir`.
    static engine::GlRenderOptions RenderOptions(const engine::Assets& assets,
                                                 const std::string& contentDir = DefaultContentDir());
};

}  // namespace content

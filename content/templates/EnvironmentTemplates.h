#pragma once

namespace engine {
class Assets;
class Templates;
}  // namespace engine

namespace content {

/// The ground and the two sides of every environment ("meadow", "desert", "snow"), their materials
/// and the backdrops the camera rig shows behind them. Grounds are the walkable surface of the track.
struct EnvironmentTemplates {
    /// The shader of the grounds' and sides' materials, authored in content; it reads "_Fade",
    /// "_Blink", "_StartPosition" and "_EndPosition".
    static constexpr const char* kGroundShader = "ground";

    static void Register(engine::Templates& templates, engine::Assets& assets);
};

}  // namespace content

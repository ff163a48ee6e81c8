#pragma once

namespace engine {
class Assets;
class Templates;
}  // namespace engine

namespace content {

/// The ground and the two sides of every environment ("meadow", "desert", "snow"), their materials
/// the backdrops the camera rig shows behind them, and the props (trees, bushes, cacti, rocks, pines,
/// snowmen) that environments stand beside the tracks. Grounds are the walkable surface of the track.
struct EnvironmentTemplates {
    /// The shader of the grounds' and sides' materials, authored in content; it reads "_Fade",
    /// "_Blink", "_StartPosition" and "_EndPosition".
    static constexpr const char* kGroundShader = "ground";
    /// The backdrops' shader: a sky from "_TopColor" overhead to "_HorizonColor" at the horizon,
    /// melting into the fog below it.
    static constexpr const char* kSkyShader = "sky";

    static void Register(engine::Templates& templates, engine::Assets& assets);
};

}  // namespace content

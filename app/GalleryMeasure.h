#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Container;
class FontAtlas;
class SceneManager;
}  // namespace engine

namespace app {

/// Where things stand on screen in one moment of the gallery, in fractions of the screen from its
/// top-left corner:
///
///     {"crowd": [left, top, right, bottom], "covered": 0.04,
///      "texts": {"Counter#0": [left, top, right, bottom], "Label#3": [...], ...}}
///
/// `crowd` holds every living member of the player's crowd, feet to head (null without one); `covered`
/// is the share of that box behind gate panels drawn solid enough to hide what stands behind them;
/// `texts` holds every counter, gate number and interface label drawn, each named after its object and
/// numbered in drawing order. `font` lays the texts out as they are drawn; without one only the
/// crowd and the panels are measured.
nlohmann::ordered_json MeasureMoment(engine::SceneManager& scenes, engine::Container& container,
                                     const engine::FontAtlas* font, int width, int height);

}  // namespace app

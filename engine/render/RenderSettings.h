#pragma once

#include "engine/core/Math.h"

namespace engine {

/// How the world is lit and fogged while it is drawn. The engine owns one, lets whoever sets the
/// stage's look write it, and hands it to the backend with every frame.
struct RenderSettings {
    bool fogEnabled = true;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Exponential fog density per world unit. [Limit: >= 0]
    float fogDensity = 0.01f;
    Color ambientColor{0.4f, 0.4f, 0.4f, 1.0f};
};

}  // namespace engine

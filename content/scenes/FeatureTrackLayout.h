#pragma once

namespace engine {
class GameObject;
}

namespace content {

/// The feature track under the stage label of the main menu, and the window that announces a feature.
void BuildFeatureTrackLayout(engine::GameObject& canvas);

}  // namespace content

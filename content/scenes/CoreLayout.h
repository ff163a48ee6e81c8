#pragma once

namespace engine {
class Scene;
}

namespace content {

/// The interface of the game scene "Core": every screen a window (main menu, gameplay overlay, stage
/// result, settings, quit prompt) and the relay that turns the finger into taps. Built before the
/// services are composed, so each component is injected with the rest of the scene.
void BuildCoreLayout(engine::Scene& scene);

}  // namespace content

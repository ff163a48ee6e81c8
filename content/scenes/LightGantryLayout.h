#pragma once

namespace engine {
class Scene;
}

namespace content {

/// The traffic light of the track: a gantry spanning the track with a three-lens light hung from its
/// beam, built into the game scene so it is injected with the rest of it.
void BuildLightGantry(engine::Scene& scene);

}  // namespace content

#pragma once

namespace engine {
class SceneManager;
}

namespace content {

/// The stage scenes "Stage01" … "Stage12". They hold nothing yet: the track is laid by the services.
void RegisterStageScenes(engine::SceneManager& scenes);

}  // namespace content

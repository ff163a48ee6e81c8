#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/LoadSceneMode.h"

namespace engine {
class Scene;
}

namespace game {

/// Loads the core scene (at once, or once the flags are resolved), then the further scenes, and
/// unloads the start-up scene at build index 0 once the core scene has loaded.
class VornGameLoader final : public engine::Component {
public:
    bool waitForRemoteConfiguration = false;
    std::string coreSceneName = "Core";
    std::vector<std::string> additionalScenesToLoad;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRemoteConfigLoaded(bool success);
    void HandleLoadScenes();
    void HandleSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    bool _loadRequested = false;
    bool _subscribed = false;
};

}  // namespace game

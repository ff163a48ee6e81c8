#include "game/publisher/VornGameLoader.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/publisher/VornRemoteConfigController.h"

namespace game {

void VornGameLoader::Awake() {
    VornRemoteConfigController::RemoteConfigLoaded().Subscribe(this, &VornGameLoader::OnRemoteConfigLoaded);
    GetScenes().OnSceneLoaded().Subscribe(this, &VornGameLoader::HandleSceneLoaded);
    _subscribed = true;
}

void VornGameLoader::Start() {
    // Flags resolved before this loader subscribed (a controller created first with its answer at
    // hand) release it as the event would have.
    if (!waitForRemoteConfiguration || VornRemoteConfigController::IsResolved())
        HandleLoadScenes();
}

void VornGameLoader::OnDestroy() {
    if (!_subscribed)
        return;
    VornRemoteConfigController::RemoteConfigLoaded().Unsubscribe(this, &VornGameLoader::OnRemoteConfigLoaded);
    GetScenes().OnSceneLoaded().Unsubscribe(this, &VornGameLoader::HandleSceneLoaded);
    _subscribed = false;
}

void VornGameLoader::OnRemoteConfigLoaded(bool /*success*/) {
    if (waitForRemoteConfiguration)
        HandleLoadScenes();
}

void VornGameLoader::HandleLoadScenes() {
    // The event and a late look at the resolution may both release the loader; it loads once.
    if (_loadRequested)
        return;
    _loadRequested = true;
    engine::log::Info("VornGameLoader: loading \"{}\"", coreSceneName);
    GetScenes().LoadSceneAsync(coreSceneName, engine::LoadSceneMode::Additive);
}

void VornGameLoader::HandleSceneLoaded(engine::Scene& scene, engine::LoadSceneMode /*mode*/) {
    if (scene.GetName() != coreSceneName)
        return;
    auto& scenes = GetScenes();
    for (const auto& name : additionalScenesToLoad)
        scenes.LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    scenes.UnloadSceneAsync(0);
}

}  // namespace game

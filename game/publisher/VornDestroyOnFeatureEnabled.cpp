/*
 * Checks the flag once, at Start; an id missing from the record counts as off, so its object
 * stays.
 */
#include "game/publisher/VornDestroyOnFeatureEnabled.h"

#include "engine/scene/SceneManager.h"

namespace game {

void VornDestroyOnFeatureEnabled::Start() {
    if (_remoteConfig != nullptr && _remoteConfig->IsFeatureEnabled(featureId))
        GetScenes().Destroy(GetGameObject());
}

}  // namespace game

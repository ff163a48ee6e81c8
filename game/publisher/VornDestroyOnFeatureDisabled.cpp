/*
 * Checks the flag once, at Start; an id missing from the record counts as off, so its object is
 * destroyed too.
 */
#include "game/publisher/VornDestroyOnFeatureDisabled.h"

#include "engine/scene/SceneManager.h"

namespace game {

void VornDestroyOnFeatureDisabled::Start() {
    if (_remoteConfig != nullptr && !_remoteConfig->IsFeatureEnabled(featureId))
        GetScenes().Destroy(GetGameObject());
}

}  // namespace game

/*
 * Switches on the depth texture of the camera beside it when enabled; without a camera nothing
 * happens.
 */
#include "game/presentation/EnableCameraDepth.h"

#include "engine/render/Camera.h"

namespace game {

void EnableCameraDepth::OnEnable() {
    if (auto* camera = GetComponent<engine::Camera>())
        camera->SetRendersDepthTexture(true);
}

}  // namespace game

#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Makes the camera on its own object render a depth texture too, for shaders that fade by depth.
class EnableCameraDepth : public engine::Component {
protected:
    void OnEnable() override;
};

}  // namespace game

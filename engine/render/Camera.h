#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Films the world from its object's transform, looking along its forward axis (+z).
class Camera final : public Component {
public:
    /// Vertical field of view in degrees. [Limit: > 0, < 180]
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// [Limit: > 0]
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float distance) { _near = distance; }
    /// [Limit: > near]
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float distance) { _far = distance; }

    /// Also render depth into a texture, for shaders that fade by depth.
    bool RendersDepthTexture() const { return _depthTexture; }
    void SetRendersDepthTexture(bool renders) { _depthTexture = renders; }

    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _depthTexture = false;
    Color _background{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace engine

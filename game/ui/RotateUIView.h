#pragma once

#include "engine/scene/Component.h"

namespace game {

/// A steady spin about the element's own forward axis (the shine behind a reward).
class RotateUIView final : public engine::Component {
public:
    /// Degrees per second of scaled time.
    static constexpr float kRotateSpeed = 120.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Transform* _transformCached = nullptr;
};

}  // namespace game

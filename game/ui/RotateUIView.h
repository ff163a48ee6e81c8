#pragma once

#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"

namespace game {

/// A steady spin about the element's own forward axis (the shine behind a reward).
class RotateUIView final : public engine::Component, public engine::Injected<RotateUIView> {
public:
    /// Degrees per second of scaled time.
    static constexpr float kRotateSpeed = 120.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(const engine::Time& time);
    engine::Transform* _transformCached = nullptr;
    const engine::Time* _time = nullptr;
};

}  // namespace game

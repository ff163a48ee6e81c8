#pragma once

#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "game/interfaces/ILightService.h"

namespace engine {
class ContainerAccess;
class TextLabel;
class Transform;
}  // namespace engine

namespace game {

/// The "STOP!"/"GO!" pop-up. The light service writes and scales it, and runs its red-light
/// sequences on it.
class LightTextView : public engine::Component, public engine::Injected<LightTextView> {
public:
    /// The label on this object when the template leaves it empty.
    engine::TextLabel* textMeshCached = nullptr;
    engine::Transform* transformCached = nullptr;

protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ILightService& lightService);

    ILightService* _lightService = nullptr;
};

}  // namespace game

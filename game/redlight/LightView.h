#pragma once

#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "game/interfaces/ILightService.h"

namespace engine {
class ContainerAccess;
class Image;
}  // namespace engine

namespace game {

/// The on-screen traffic light: the light service paints its image every tick.
class LightView : public engine::Component, public engine::Injected<LightView> {
public:
    /// The image on this object when the template leaves it empty.
    engine::Image* colorImage = nullptr;

protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ILightService& lightService);

    ILightService* _lightService = nullptr;
};

}  // namespace game

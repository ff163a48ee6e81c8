#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Math.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "game/interfaces/ILightService.h"

namespace engine {
class Image;
}

namespace game {

/// A warning image that pulses with the light's warning blink and is clear from "STOP!" on.
class LightWarningView final : public engine::Component, public engine::Injected<LightWarningView> {
public:
    /// The image on this object when left empty.
    engine::Image* colorImage = nullptr;
    /// Colour at the top of each pulse.
    engine::Color color{1.0f, 0.0f, 0.0f, 1.0f};

protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ILightService& lightService);
    void Blink(float step);
    void OnTriggerRedLight();

    ILightService* _lightService = nullptr;
    engine::Connections _connections;
};

}  // namespace game

#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ILightService.h"

namespace engine {
class FadingGroup;
}  // namespace engine

namespace game {

/// The red frame round the screen that flares with "STOP!" and fades, so the call is seen at the edge of
/// the eye whatever the player is looking at. The frame's pieces are children of this object.
class LightEdgePulseView final : public engine::Component, public engine::Injected<LightEdgePulseView> {
public:
    /// Alpha of the frame at the flare.
    static constexpr float kFlare = 0.9f;
    /// Seconds from the flare to clear.
    static constexpr float kFade = 0.8f;

    float Alpha() const;

protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ILightService& lightService, engine::Tweens& tweens);
    void Flare();
    void Clear();

    engine::FadingGroup* _group = nullptr;
    engine::Tweens* _tweens = nullptr;
    engine::Connections _connections;
};

}  // namespace game

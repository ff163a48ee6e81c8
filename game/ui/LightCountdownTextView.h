#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ILightService.h"

namespace engine {
class TextLabel;
}

namespace game {

/// The 3-2-1 under the warning blink, digit by digit as the light tells them, so the last one gives
/// way to "STOP!"; "0" is never shown.
class LightCountdownTextView final : public engine::Component,
                                     public engine::Injected<LightCountdownTextView> {
public:
    /// Seconds of each grow, shrink and punch.
    static constexpr float kDuration = 0.5f;
    /// Punch of each new number: it shrinks a little and springs back.
    static constexpr float kScale = -0.2f;

    int Number() const { return _number; }
    bool IsCountingDown() const { return _isCountingDown; }

protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ILightService& lightService, engine::Tweens& tweens);
    void OnWarningDigit(int digit);

    ILightService* _lightService = nullptr;
    engine::Ref<engine::TextLabel> _text;
    engine::Transform* _transformCached = nullptr;
    int _number = 0;
    bool _isCountingDown = false;
    engine::Tweens* _tweens = nullptr;
    engine::Connections _connections;
};

}  // namespace game

#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

namespace engine {
class TextLabel;
}

namespace game {

class ILightService;

/// The 3-2-1 under the warning blink. It counts two numbers a second whatever the warning lasts, so it
/// is gone two seconds after the blink starts; "0" is never shown.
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
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ILightService& lightService, const engine::Time& time, engine::Tweens& tweens);
    void ScaleUp();
    void Countdown();
    void SetText(bool scale);

    ILightService* _lightService = nullptr;
    engine::Ref<engine::TextLabel> _text;
    engine::Transform* _transformCached = nullptr;
    int _number = 0;
    float _numberFloat = 0.0f;
    bool _isCountingDown = false;
    const engine::Time* _time = nullptr;
    engine::Tweens* _tweens = nullptr;
    engine::Connections _connections;
};

}  // namespace game

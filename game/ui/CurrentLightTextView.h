#pragma once

#include "engine/core/Math.h"

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/ITranslationService.h"

namespace engine {
class TextLabel;
}

namespace game {

/// Names the light on screen in the current language: "Green light", "Get ready!" while it warns, "Red
/// light" from "STOP!", each in its colour, with a small punch on every change of light.
class CurrentLightTextView final : public engine::Component, public engine::Injected<CurrentLightTextView> {
public:
    static constexpr const char* kGreenText = "Green light";
    static constexpr const char* kRedText = "Red light";
    static constexpr const char* kReadyText = "Get ready!";
    /// The codes of the two names in the translation table.
    static constexpr const char* kGreenCode = "GREEN_LIGHT";
    static constexpr const char* kRedCode = "RED_LIGHT";
    static constexpr const char* kReadyCode = "GET_READY";

    enum class Phase { Green, Ready, Red };

    /// The word's colour in each phase; amber for the warning, as the lamp blinks to it.
    engine::Color greenColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color readyColor{1.0f, 0.72f, 0.1f, 1.0f};
    engine::Color redColor{1.0f, 0.3f, 0.25f, 1.0f};

    Phase Shown() const { return _phase; }

protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ILightService& lightService, engine::Tweens& tweens,
                   ITranslationService& translationService);
    void OnStartBlinking();
    void OnTriggerRedLight();
    void OnEndRedLight();
    void SetupText(Phase phase, bool scale);

    ILightService* _lightService = nullptr;
    ITranslationService* _translationService = nullptr;
    Phase _phase = Phase::Green;
    engine::Ref<engine::TextLabel> _text;
    engine::Transform* _transformCached = nullptr;
    engine::Tweens* _tweens = nullptr;
    engine::Connections _connections;
};

}  // namespace game

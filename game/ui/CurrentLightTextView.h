#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

namespace engine {
class TextLabel;
}

namespace game {

class ILightService;
class ITranslationService;

/// Names the light on screen: "Green light" or "Red light" in the current language, with a small punch
/// on every change of light.
class CurrentLightTextView final : public engine::Component, public engine::Injected<CurrentLightTextView> {
public:
    static constexpr const char* kGreenText = "Green light";
    static constexpr const char* kRedText = "Red light";
    /// The codes of the two names in the translation table.
    static constexpr const char* kGreenCode = "GREEN_LIGHT";
    static constexpr const char* kRedCode = "RED_LIGHT";

protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ILightService& lightService, engine::Tweens& tweens,
                   ITranslationService& translationService);
    void OnTriggerRedLight();
    void OnEndRedLight();
    void SetupText(bool isRedLight, bool scale);

    ILightService* _lightService = nullptr;
    ITranslationService* _translationService = nullptr;
    bool _isRedLight = false;
    engine::Ref<engine::TextLabel> _text;
    engine::Transform* _transformCached = nullptr;
    engine::Tweens* _tweens = nullptr;
    engine::Connections _connections;
};

}  // namespace game

#pragma once

#include "engine/di/Injected.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class ContainerAccess;
}  // namespace engine

namespace game {

class ITranslationService;

/// Steps the interface to the previous language of the table when its button is clicked.
class TranslationPreviousLanguageButton : public engine::Component,
                                          public engine::Injected<TranslationPreviousLanguageButton> {
protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ITranslationService& translationService);
    void OnButtonClicked();
    /// Builders may add the button after this component, so Start looks again.
    void HookButton();

    ITranslationService* _translationService = nullptr;
    engine::Ref<engine::Button> _buttonCached;
};

}  // namespace game

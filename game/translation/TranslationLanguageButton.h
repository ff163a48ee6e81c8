#pragma once

#include "engine/core/Connections.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class ITranslationService;

/// Steps the interface through the languages of the table when its button is clicked; the next and
/// previous buttons differ only in the direction.
class TranslationLanguageButton : public engine::Component {
protected:
    /// `typeName` names the concrete button in its warnings.
    explicit TranslationLanguageButton(const char* typeName) : _typeName(typeName) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetTranslationService(ITranslationService& translationService);
    virtual void ChangeLanguage(ITranslationService& translationService) = 0;

private:
    void OnButtonClicked();
    /// Builders may add the button after this component, so Start looks again.
    void HookButton();

    const char* _typeName;
    ITranslationService* _translationService = nullptr;
    engine::Ref<engine::Button> _buttonCached;
    engine::Connections _connections;
};

}  // namespace game

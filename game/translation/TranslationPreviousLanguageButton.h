#pragma once

#include "engine/di/Injected.h"
#include "game/translation/TranslationLanguageButton.h"

namespace engine {
class ContainerAccess;
}  // namespace engine

namespace game {

/// Steps the interface to the previous language of the table when its button is clicked.
class TranslationPreviousLanguageButton : public TranslationLanguageButton,
                                          public engine::Injected<TranslationPreviousLanguageButton> {
public:
    TranslationPreviousLanguageButton() : TranslationLanguageButton("TranslationPreviousLanguageButton") {}

protected:
    void ChangeLanguage(ITranslationService& translationService) override;

private:
    friend class engine::ContainerAccess;

    void Construct(ITranslationService& translationService) { SetTranslationService(translationService); }
};

}  // namespace game

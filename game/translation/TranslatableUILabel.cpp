/*
 * Keeps a text label showing the translation of its code. Injection subscribes to language changes
 * and draws at once, and each later change runs the same refresh. The refresh asks the service for
 * the text and tolerates a missing service or label.
 */
#include "game/translation/TranslatableUILabel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/ITranslationService.h"

namespace game {

void TranslatableUILabel::Awake() {
    _label = GetComponent<engine::TextLabel>();
}

void TranslatableUILabel::Construct(ITranslationService& translationService) {
    _translationService = &translationService;
    _connections.Add(
        _translationService->OnLanguageChanged().Connect(this, &TranslatableUILabel::HandleLanguageChanged));
    // The language was chosen when the service was made, before this label heard of it.
    UpdateText();
}

void TranslatableUILabel::OnDestroy() {
    _translationService = nullptr;
}

// The language id passed in is ignored, because the lookup by code alone already answers in the
// service's current language.
void TranslatableUILabel::HandleLanguageChanged(const std::string&) {
    UpdateText();
}

void TranslatableUILabel::UpdateText() {
    if (_translationService == nullptr)
        return;
    // Builders may add the label after this component.
    engine::TextLabel* label = _label.Get();
    // A label found late is stored, so later refreshes skip this search.
    if (label == nullptr)
        _label = label = GetComponent<engine::TextLabel>();
    if (label == nullptr) {
        // The flag is never cleared, so repeated language changes give one warning per component,
        // while the search itself is retried each time.
        if (!_reportedMissingLabel)
            engine::log::Warning(
                "translation: TranslatableUILabel on \"{}\" has no text label on its object; \"{}\" is not "
                "shown",
                GetGameObject().GetName(), translationCode);
        _reportedMissingLabel = true;
        return;
    }
    label->SetText(_translationService->GetTranslatedString(translationCode));
}

}  // namespace game

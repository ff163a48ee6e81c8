#include "game/translation/TranslationCurrentLanguageLabel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/ITranslationService.h"

namespace game {

namespace {
// The row whose text in every column is that language's own name.
constexpr const char* kLanguageNameCode = "LANGUAGE_NAME";
}  // namespace

void TranslationCurrentLanguageLabel::Awake() {
    _label = GetComponent<engine::TextLabel>();
}

void TranslationCurrentLanguageLabel::Construct(ITranslationService& translationService) {
    _translationService = &translationService;
    _connections.Add(_translationService->OnLanguageChanged().Connect(
        this, &TranslationCurrentLanguageLabel::HandleLanguageChanged));
    // The language was chosen when the service was made, before this label heard of it.
    HandleLanguageChanged({});
}

void TranslationCurrentLanguageLabel::OnDestroy() {
    _translationService = nullptr;
}

void TranslationCurrentLanguageLabel::HandleLanguageChanged(const std::string&) {
    if (_translationService != nullptr)
        UpdateLanguageLabel(_translationService->GetTranslatedString(kLanguageNameCode));
}

void TranslationCurrentLanguageLabel::UpdateLanguageLabel(const std::string& languageName) {
    // Builders may add the label after this component.
    engine::TextLabel* label = _label.Get();
    if (label == nullptr)
        _label = label = GetComponent<engine::TextLabel>();
    if (label == nullptr) {
        if (!_reportedMissingLabel)
            engine::log::Warning(
                "translation: TranslationCurrentLanguageLabel on \"{}\" has no text label on its object; the "
                "language name is not shown",
                GetGameObject().GetName());
        _reportedMissingLabel = true;
        return;
    }
    label->SetText(languageName);
}

}  // namespace game

/*
 * Writes the translation of translationCode into the 3D text label on the same object, at Start if
 * updateOnStart is set and again on each language change. Construct supplies the service and
 * subscribes to it; until then UpdateText does nothing.
 */
#include "game/translation/Translatable3DLabel.h"

#include "engine/core/Log.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "game/interfaces/ITranslationService.h"

namespace game {

void Translatable3DLabel::Awake() {
    _label = GetComponent<engine::TextLabel3D>();
}

void Translatable3DLabel::Construct(ITranslationService& translationService) {
    _translationService = &translationService;
    _connections.Add(
        _translationService->OnLanguageChanged().Connect(this, &Translatable3DLabel::HandleLanguageChanged));
}

void Translatable3DLabel::Start() {
    if (updateOnStart)
        UpdateText();
}

void Translatable3DLabel::OnDestroy() {
    // Makes a later UpdateText return before it touches the service or the label.
    _translationService = nullptr;
}

void Translatable3DLabel::HandleLanguageChanged(const std::string&) {
    UpdateText();
}

void Translatable3DLabel::UpdateText() {
    if (_translationService == nullptr)
        return;
    // Builders may add the label after this component.
    engine::TextLabel3D* label = _label.Get();
    if (label == nullptr)
        _label = label = GetComponent<engine::TextLabel3D>();
    if (label == nullptr) {
        // Warns once per component rather than on each language change; the search for a label is
        // still repeated on every update.
        if (!_reportedMissingLabel)
            engine::log::Warning(
                "translation: Translatable3DLabel on \"{}\" has no 3D text label on its object; \"{}\" is "
                "not shown",
                GetGameObject().GetName(), translationCode);
        _reportedMissingLabel = true;
        return;
    }
    label->SetText(_translationService->GetTranslatedString(translationCode));
}

}  // namespace game

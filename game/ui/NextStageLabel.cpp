/*
 * Keeps a label on the number of the stage after the one that started. A start stores the index
 * and a language change reuses it, both through Show.
 */
#include "game/ui/NextStageLabel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/ui/StageNumberText.h"

namespace game {

void NextStageLabel::Construct(ITranslationService& translationService, IStagesService& stagesService) {
    _translationService = &translationService;
    _stagesService = &stagesService;
    _label = GetComponent<engine::TextLabel>();
    if (!_label)
        engine::log::Error("NextStageLabel \"{}\": no text label on its object", GetGameObject().GetName());
    _connections.Add(_stagesService->OnStageStarted().Connect(this, &NextStageLabel::OnStageStarted));
    // Nothing is drawn during injection: the label's text is left as it is until one of these
    // events comes.
    _connections.Add(
        _translationService->OnLanguageChanged().Connect(this, &NextStageLabel::OnLanguageChanged));
}

void NextStageLabel::OnStageStarted(int stageIndex) {
    _currentStageIndex = stageIndex;
    Show();
}

void NextStageLabel::OnLanguageChanged(const std::string&) {
    Show();
}

void NextStageLabel::Show() {
    // One step turns the index from 0 into a number from 1 and the other moves to the next stage,
    // so playing index 0 shows 2 and index 4 shows 6.
    if (engine::TextLabel* label = _label.Get())
        label->SetText(
            StageNumberText(*_translationService, addPrefix, prefixTranslationCode, _currentStageIndex + 2));
}

}  // namespace game

/*
 * Keeps a label on the number of the stage that has spawned. Construct reads the current index and
 * draws at once; after that a spawn replaces the index and a language change redraws the same one.
 * Both end in Show, which builds the text afresh from the stored index.
 */
#include "game/ui/CurrentStageLabel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/ui/StageNumberText.h"

namespace game {

void CurrentStageLabel::Construct(ITranslationService& translationService, IStagesService& stagesService) {
    _translationService = &translationService;
    _stagesService = &stagesService;
    _label = GetComponent<engine::TextLabel>();
    if (!_label)
        engine::log::Error("CurrentStageLabel \"{}\": no text label on its object",
                           GetGameObject().GetName());
    _connections.Add(_stagesService->OnStageSpawned().Connect(this, &CurrentStageLabel::OnStageStarted));
    _connections.Add(
        _translationService->OnLanguageChanged().Connect(this, &CurrentStageLabel::OnLanguageChanged));
    // The event tells of later spawns, so a stage already there must be asked for, or the label
    // would stay on index 0.
    _currentStageIndex = _stagesService->CurrentStageId();
    Show();
}

void CurrentStageLabel::OnStageStarted(int stageIndex, const StageConfig&) {
    _currentStageIndex = stageIndex;
    Show();
}

void CurrentStageLabel::OnLanguageChanged(const std::string&) {
    Show();
}

void CurrentStageLabel::Show() {
    // Indices count from 0 and the text from 1, so index 2 reads as 3. With no label there is
    // nothing to write.
    if (engine::TextLabel* label = _label.Get())
        label->SetText(
            StageNumberText(*_translationService, addPrefix, prefixTranslationCode, _currentStageIndex + 1));
}

}  // namespace game

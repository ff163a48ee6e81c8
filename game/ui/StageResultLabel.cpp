/*
 * Writes the translated win or loss text into its label when a stage finishes. The codes are read
 * at that moment, so they may be set after Construct.
 */
#include "game/ui/StageResultLabel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"

namespace game {

void StageResultLabel::Construct(ITranslationService& translationService, IStagesService& stagesService) {
    // Stored before the event is connected, because the handler uses it without a null check. A
    // missing label is logged, and later finishes then write nothing.
    _translationService = &translationService;
    _stagesService = &stagesService;
    _label = GetComponent<engine::TextLabel>();
    if (!_label)
        engine::log::Error("StageResultLabel \"{}\": no text label on its object", GetGameObject().GetName());
    _connections.Add(_stagesService->OnStageFinished().Connect(this, &StageResultLabel::OnStageFinished));
}

void StageResultLabel::OnStageFinished(int, bool success) {
    if (engine::TextLabel* label = _label.Get())
        label->SetText(_translationService->GetTranslatedString(success ? successTranslationCode
                                                                        : failureTranslationCode));
}

}  // namespace game

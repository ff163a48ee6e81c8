/*
 * Eases a rectangle's width towards the reported progress: the event sets a target, and Update
 * closes part of the gap.
 */
#include "game/ui/StageProgressBar.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"
#include "game/interfaces/IStagesService.h"

namespace game {

void StageProgressBar::Construct(IStagesService& stagesService, const engine::Time& time) {
    _time = &time;
    _stagesService = &stagesService;
    _targetImage = GetComponent<engine::UiRect>();
    if (!_targetImage)
        engine::log::Error("StageProgressBar \"{}\": no rectangle on its object", GetGameObject().GetName());
    _connections.Add(
        _stagesService->OnStageProgressChanged().Connect(this, &StageProgressBar::OnProgressChanged));
}

void StageProgressBar::OnProgressChanged(float progress) {
    _targetFill = progress;
    // Only an exact 0 skips the easing. The width drops to 0 even if minWidth is larger, and
    // Update then eases it up to minWidth.
    if (progress == 0.0f)
        if (engine::UiRect* rect = _targetImage.Get())
            rect->SetWidth(0.0f);
}

void StageProgressBar::Update() {
    engine::UiRect* rect = _targetImage.Get();
    if (rect == nullptr || _time == nullptr)
        return;
    const float targetWidth = minWidth + (maxWidth - minWidth) * engine::math::Clamp01(_targetFill);
    // Clamped so a long frame cannot overshoot. At 0.02 s the step is 0.1, taking width 100
    // towards 300 to 120.
    const float step = engine::math::Clamp01(kLerpSpeed * _time->DeltaTime());
    rect->SetWidth(rect->Width() + (targetWidth - rect->Width()) * step);
}

}  // namespace game

/*
 * Writes the gold earned on a stage into a text label, at once or as a running count. The gold
 * service's event enters at UpdateGoldLabel, which either shows the sum or sets up a count that
 * Update advances frame by frame. Both ways end in Show, the one place that writes the text and
 * the shown number. A spawned stage ends a count early and makes the next sum appear at once.
 */
#include "game/gold/EarnedGoldAmountLabelView.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IStagesService.h"

namespace game {

void EarnedGoldAmountLabelView::Construct(IGoldService& goldService, IStagesService& stagesService,
                                          const engine::Time& time) {
    _goldService = &goldService;
    _time = &time;
    _label = GetComponent<engine::TextLabel>();
    if (!_label)
        engine::log::Error("EarnedGoldAmountLabelView \"{}\": no text label on its object",
                           GetGameObject().GetName());
    _connections.Add(_goldService->OnGoldEarned().Connect(this, &EarnedGoldAmountLabelView::UpdateGoldLabel));
    _connections.Add(
        stagesService.OnStageSpawned().Connect(this, &EarnedGoldAmountLabelView::OnStageSpawned));
    Show(_goldService->GoldEarnedOnStage());
}

void EarnedGoldAmountLabelView::UpdateGoldLabel(int goldAmount) {
    // A larger sum arriving during a count starts it again from the number on screen, so the text
    // does not jump.
    if (_shownThisStage && goldAmount > _shown) {
        _countFrom = _shown;
        _target = goldAmount;
        _countTime = 0.0f;
        _counting = true;
        return;
    }
    _counting = false;
    _shownThisStage = true;
    Show(goldAmount);
}

void EarnedGoldAmountLabelView::OnStageSpawned(int /*stageId*/, const StageConfig& /*stage*/) {
    // The text stays until the next finish, but it is no longer the stage's to count up from.
    _shownThisStage = false;
    if (_counting) {
        _counting = false;
        Show(_target);
    }
}

void EarnedGoldAmountLabelView::Update() {
    if (!_counting || _time == nullptr)
        return;
    // Real time: the result screen counts the same whether or not something holds the game's clock.
    _countTime += _time->UnscaledDeltaTime();
    const float t = _countTime >= kCountSeconds ? 1.0f : _countTime / kCountSeconds;
    // From 100 to 300, t is 0.5 after 0.4 s and the text reads +200; at t = 1 the result is
    // exactly the target.
    const int amount =
        _countFrom + static_cast<int>(std::lround(static_cast<double>(_target - _countFrom) * t));
    if (t >= 1.0f)
        _counting = false;
    Show(amount);
}

void EarnedGoldAmountLabelView::Show(int amount) {
    _shown = amount;
    if (engine::TextLabel* label = _label.Get())
        label->SetText("+" + std::to_string(amount));
}

}  // namespace game

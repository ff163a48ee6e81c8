/*
 * Draws progress along the run's z axis and marks its red lights. A spawn or start captures the
 * two ends and places the marks; Update then eases the fill towards the mover's position between
 * them.
 */
#include "game/ui/StageTrackProgressView.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiRect.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IStagesService.h"
#include "game/shared/GateState.h"
#include "game/shared/StageConfig.h"

namespace game {

void StageTrackProgressView::Construct(IStagesService& stagesService, IMovementService& movementService,
                                       IGateService& gateService, const engine::Time& time) {
    _stagesService = &stagesService;
    _movementService = &movementService;
    _gateService = &gateService;
    _time = &time;
    _connections.Add(stagesService.OnStageStarted().Connect(this, &StageTrackProgressView::OnStageStarted));
    // The spawn shares the start's reset; the 0 is a filler, as OnStageStarted ignores its id.
    _connections.Add(stagesService.OnStageSpawned().Connect(
        [this](int /*id*/, const StageConfig& /*stage*/) { OnStageStarted(0); }));
}

void StageTrackProgressView::OnStageStarted(int /*id*/) {
    // The mover stands at its start from the spawn until the finger first goes down.
    _startZ = _movementService->MoverPosition().z;
    _endZ = _movementService->EndPosition().z;
    _fill = 0.0f;
    if (fill != nullptr)
        fill->SetWidth(0.0f);
    // Must follow the assignment of both ends, since the mark positions are measured against them.
    Layout();
}

float StageTrackProgressView::FractionAt(float z) const {
    const float length = _endZ - _startZ;
    // From 10 to 110, a z of 35 gives 0.25. Positions beyond the ends clamp to 0 or 1, and a run
    // without positive length gives 0 instead of dividing by zero.
    return length > 0.0f ? engine::math::Clamp01((z - _startZ) / length) : 0.0f;
}

void StageTrackProgressView::Layout() {
    // The rows' z in track order; a red light waits at the row whose count the stage lists.
    std::vector<float> rowZs;
    for (std::size_t i = 0; i < _gateService->GateCount(); ++i) {
        const float z = _gateService->GateAt(i).position.z;
        // Gates with the same z count as one row. The comparison is exact, so even a tiny
        // difference makes a second row.
        if (std::find(rowZs.begin(), rowZs.end(), z) == rowZs.end())
            rowZs.push_back(z);
    }
    std::sort(rowZs.begin(), rowZs.end());
    _markFractions.clear();
    // Counts start at 1: with rows at 20, 40 and 60, a count of 2 marks 40. Counts outside the
    // rows get no mark.
    for (int count : _stagesService->CurrentStage().gateCountsUntilRedLight)
        if (count >= 1 && count <= static_cast<int>(rowZs.size()))
            _markFractions.push_back(FractionAt(rowZs[static_cast<std::size_t>(count - 1)]));
    // Fractions beyond the available marks stay in the list but are not drawn.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        engine::GameObject* mark = marks[i];
        if (mark == nullptr)
            continue;
        const bool shown = i < _markFractions.size();
        mark->SetActive(shown);
        // Only x is set; the mark keeps its authored y.
        if (auto* rect = mark->GetComponent<engine::UiRect>(); shown && rect != nullptr)
            rect->SetAnchoredPosition({_markFractions[i] * maxWidth, rect->AnchoredPosition().y});
    }
}

void StageTrackProgressView::Update() {
    if (_movementService == nullptr || _time == nullptr)
        return;
    const float target = FractionAt(_movementService->MoverPosition().z);
    _fill += (target - _fill) * engine::math::Clamp01(kLerpSpeed * _time->DeltaTime());
    if (fill != nullptr)
        fill->SetWidth(_fill * maxWidth);
}

}  // namespace game

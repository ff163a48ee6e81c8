/*
 * Rebuilds the row of stage marks from nothing on each refresh: once from Start for the stage
 * already current, then whenever a stage spawns. Each refresh clears the old marks, asks the
 * config for the milestones around the stage and instantiates one template per stage between them.
 * The spawned widgets and their stage numbers are kept in two lists that must grow and empty
 * together.
 */
#include "game/features/FeatureUnlockLayoutView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRect.h"
#include "game/features/FeatureUnlockWidgetView.h"
#include "game/features/FeaturesUnlockConfig.h"
#include "game/interfaces/IStagesService.h"

namespace game {

void FeatureUnlockLayoutView::Construct(const FeaturesUnlockConfig& config, IStagesService& stagesService,
                                        engine::Templates& templates) {
    _config = &config;
    _stagesService = &stagesService;
    _templates = &templates;
    _transform = GetComponent<engine::UiRect>();
    if (!_transform)
        engine::log::Error(
            "FeatureUnlockLayoutView \"{}\": no rectangle on its object; the track stays empty",
            GetGameObject().GetName());
    _connections.Add(stagesService.OnStageSpawned().Connect(this, &FeatureUnlockLayoutView::OnStageSpawned));
}

void FeatureUnlockLayoutView::Start() {
    // The service is still null if Construct has not run, and then no mark is drawn.
    if (_stagesService != nullptr)
        RefreshProgress(_stagesService->CurrentStageId());
}

void FeatureUnlockLayoutView::OnStageSpawned(int stageId, const StageConfig& /*stage*/) {
    RefreshProgress(stageId);
}

void FeatureUnlockLayoutView::Clear() {
    // A mark may already be gone with its parent, so each reference is resolved before its object
    // is destroyed.
    for (const auto& widget : _spawnedWidgets)
        if (FeatureUnlockWidgetView* view = widget.Get())
            GetScenes().Destroy(view->GetGameObject());
    _spawnedWidgets.clear();
    _widgetStages.clear();
}

void FeatureUnlockLayoutView::RefreshProgress(int stageId) {
    Clear();
    if (!_transform)
        return;
    const auto [previous, next] = _config->GetPreviousAndNextFeatureForStage(stageId);
    if (next == nullptr)
        return;
    // Before the first milestone the track counts from stage 0. With milestones 2 and 5 and stage
    // 3, the marks are 2 (unlocked), 3 (current) and 4 (reward).
    const int first = previous != nullptr ? previous->showOnLevel : 0;
    const int last = next->showOnLevel;
    const int count = last - first;
    for (int i = first; i < last; ++i) {
        engine::GameObject* mark = _templates->Instantiate(_config->widgetPrefab, &GetTransform());
        if (mark == nullptr)
            return;  // the template's own error line says which id is missing
        auto* view = mark->GetComponent<FeatureUnlockWidgetView>();
        if (view == nullptr) {
            engine::log::Error(
                "FeatureUnlockLayoutView: template \"{}\" has no FeatureUnlockWidgetView; the "
                "track stays empty",
                _config->widgetPrefab);
            // This mark is not in the list yet, so Clear would miss it and it has to be destroyed
            // separately.
            GetScenes().Destroy(*mark);
            Clear();
            return;
        }
        view->Initialize(i < stageId, i == stageId, i + 1 == last);
        // The marks sit side by side, centred in the track, each as wide as its own rectangle.
        if (auto* rect = mark->GetComponent<engine::UiRect>()) {
            const float width = rect->Width();
            // With three marks of width 100 the offsets are -100, 0 and 100; with two they are -50
            // and 50.
            const float offset =
                (static_cast<float>(i - first) - 0.5f * static_cast<float>(count - 1)) * width;
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetAnchoredPosition({offset, 0.0f});
        }
        _spawnedWidgets.emplace_back(view);
        _widgetStages.push_back(i);
    }
}

}  // namespace game

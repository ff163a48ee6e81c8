#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IFeatureUnlockService.h"

namespace engine {
class ContainerAccess;
}

namespace game {

struct FeatureUnlockConfig;
struct FeaturesUnlockConfig;
class IStagesService;
struct StageConfig;

/// Announces the feature a newly spawned stage brings, once per stage number: a retry announces
/// nothing again.
class FeatureUnlockService final : public IFeatureUnlockService {
public:
    void RegisterWindow(FeatureUnlockWindow& window) override;

    /// Raised when a feature is announced in the registered window.
    engine::Subscribable<int, const FeatureUnlockConfig&>& OnFeatureAnnounced() { return _onAnnounced; }
    int PreviouslyCheckedStage() const { return _previouslyCheckedStage; }

private:
    friend class engine::ContainerAccess;

    void Construct(const FeaturesUnlockConfig& config, IStagesService& stagesService);
    void CheckForUnlockedFeatures(int stageId, const StageConfig& stage);

    const FeaturesUnlockConfig* _config = nullptr;
    engine::Ref<FeatureUnlockWindow> _window;
    IStagesService* _stagesService = nullptr;
    int _previouslyCheckedStage = -1;
    engine::Event<int, const FeatureUnlockConfig&> _onAnnounced;
};

}  // namespace game

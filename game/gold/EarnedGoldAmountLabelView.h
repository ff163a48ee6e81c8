#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace game {

struct StageConfig;

/// What the finished stage paid, as "+100"; a spawn leaves the last text until the next finish. When
/// the same stage pays more afterwards (a rewarded advert), the number counts up to the new total, so
/// the player sees the bonus arrive and the sum shown is the sum paid.
class EarnedGoldAmountLabelView final : public engine::Component,
                                        public engine::Injected<EarnedGoldAmountLabelView> {
public:
    /// Seconds the count from the shown sum to a grown one takes, in real time.
    static constexpr float kCountSeconds = 0.8f;

    /// The number shown now.
    int Shown() const { return _shown; }

protected:
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IGoldService& goldService, IStagesService& stagesService, const engine::Time& time);
    void UpdateGoldLabel(int goldAmount);
    void OnStageSpawned(int stageId, const StageConfig& stage);
    void Show(int amount);

    IGoldService* _goldService = nullptr;
    const engine::Time* _time = nullptr;
    engine::Ref<engine::TextLabel> _label;
    engine::Connections _connections;
    int _shown = 0;
    // The count in progress: from `_countFrom` to `_target` over kCountSeconds.
    int _countFrom = 0;
    int _target = 0;
    float _countTime = 0.0f;
    bool _counting = false;
    // The shown number is this stage's, so a larger one is a bonus to count up to.
    bool _shownThisStage = false;
};

}  // namespace game

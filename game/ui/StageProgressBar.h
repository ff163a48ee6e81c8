#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class UiRect;
}

namespace game {

/// The bar of progress towards the next red light. It eases its width towards the reported fill; a
/// report of 0 (every spawn) empties it at once.
class StageProgressBar final : public engine::Component, public engine::Injected<StageProgressBar> {
public:
    /// Per second, scaled time.
    static constexpr float kLerpSpeed = 5.0f;

    /// Widths at fill 0 and 1, in reference pixels. [Limit: minWidth <= maxWidth]
    float minWidth = 0.0f;
    float maxWidth = 600.0f;

    float TargetFill() const { return _targetFill; }

protected:
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService, const engine::Time& time);
    void OnProgressChanged(float progress);

    IStagesService* _stagesService = nullptr;
    engine::Ref<engine::UiRect> _targetImage;
    float _targetFill = 0.0f;
    const engine::Time* _time = nullptr;
    engine::Connections _connections;
};

}  // namespace game

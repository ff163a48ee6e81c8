#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Math.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class FadingGroup;
}  // namespace engine

namespace game {

/// The steering hint: fades in at every stage start and every "GO!", and out once the player steers
/// sideways far enough to have found out how.
class TutorialView final : public engine::Component, public engine::Injected<TutorialView> {
public:
    /// Sideways deflection (0..1) that counts as steering.
    static constexpr float kThreshold = 0.2f;
    /// Seconds of each fade, in scaled time.
    static constexpr float kDuration = 0.5f;

    bool IsOpened() const { return _isOpened; }

protected:
    void Awake() override;

private:
    friend class engine::ContainerAccess;

    void Construct(ILightService& lightService, IStagesService& stagesService,
                   IPlayerControlService& controlService, engine::Tweens& tweens);
    void ShowGroup();
    void ShowOnStart(int stageId);
    void HideIfMovedEnough(engine::Vec3 direction);

    engine::Ref<engine::FadingGroup> _group;
    bool _isOpened = false;
    engine::Tweens* _tweens = nullptr;
    engine::Connections _connections;
};

}  // namespace game

#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shared/RewardedVideoType.h"

namespace engine {
class FadingGroup;
}

namespace game {

class Window;

/// A group in a window shown only when the publisher last reported a rewarded advert ready; unlike the
/// button it does not ask, it remembers the last report (none yet: not ready).
class RewardedVideoCanvasGroup final : public engine::Component {
public:
    static engine::Subscribable<RewardedVideoType, bool>& RewardedLocation();

    RewardedVideoType adType = RewardedVideoType::None;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnWindowOpened();
    void OnRewardedReady(bool isReady);

    engine::Ref<engine::FadingGroup> _canvasGroup;
    engine::Ref<Window> _parentWindow;
    bool _rewardedIsReady = false;
    bool _subscribed = false;
    engine::Connections _connections;
};

}  // namespace game

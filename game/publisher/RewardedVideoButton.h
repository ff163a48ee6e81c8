#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shared/RewardedVideoType.h"

namespace engine {
class Button;
}

namespace game {

class IAdsService;
class IGoldService;
class Window;
struct AdsConfig;

/// A button in a window that offers a rewarded advert: clickable when the publisher has one ready as
/// the window opens. A "MultiplyGold" advert watched to its end pays the stage's earned gold again, up
/// to the authored factor in all; closed early it pays nothing.
class RewardedVideoButton final : public engine::Component, public engine::Injectable {
public:
    /// The button's type and whether an advert was available, each time its window opens.
    static engine::Subscribable<RewardedVideoType, bool>& RewardedLocation();

    RewardedVideoType adType = RewardedVideoType::None;

    /// The advert and gold services are optional: a scene without them shows the button, pays nothing.
    bool InjectFrom(engine::Container& container) override;

protected:
    void Awake() override;

private:
    void OnWindowOpened();
    void OnButtonClicked();
    void OnRewardedFinished(bool watched);

    engine::Ref<engine::Button> _button;
    engine::Ref<Window> _parentWindow;
    IAdsService* _adsService = nullptr;
    IGoldService* _goldService = nullptr;
    const AdsConfig* _config = nullptr;
    engine::Connections _connections;
};

}  // namespace game

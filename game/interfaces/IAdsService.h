#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/shared/RewardedVideoType.h"

namespace game {

/// Interstitial and rewarded adverts from the publisher.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    /// Carry the interstitial's location name.
    virtual engine::Subscribable<const std::string&>& OnInterstitialImpression() = 0;
    virtual engine::Subscribable<const std::string&>& OnInterstitialCompleted() = 0;
    virtual engine::Subscribable<RewardedVideoType>& OnRewardedVideoImpression() = 0;
    virtual engine::Subscribable<RewardedVideoType>& OnRewardedVideoCompleted() = 0;

    virtual bool IsRewardedVideoReady() = 0;
    /// Shows a rewarded advert for `type`: false when none can show; otherwise `onFinished` runs once
    /// when it closes, with whether it was watched to its end (only then is a reward due).
    virtual bool ShowRewardedVideo(RewardedVideoType type, std::function<void(bool watched)> onFinished) = 0;
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/di/ContainerAccess.h"
#include "game/interfaces/IAdsService.h"

namespace engine {
class Time;
}

namespace game {

class IStagesService;

/// The banner for the whole run, an interstitial after every finished stage, rewarded adverts on
/// request, and the advert events analytics listens to.
class AdsService final : public IAdsService {
public:
    ~AdsService() override;

    engine::Subscribable<const std::string&>& OnInterstitialImpression() override {
        return _onInterstitialImpression;
    }
    engine::Subscribable<const std::string&>& OnInterstitialCompleted() override {
        return _onInterstitialCompleted;
    }
    engine::Subscribable<RewardedVideoType>& OnRewardedVideoImpression() override {
        return _onRewardedVideoImpression;
    }
    engine::Subscribable<RewardedVideoType>& OnRewardedVideoCompleted() override {
        return _onRewardedVideoCompleted;
    }

    bool IsRewardedVideoReady() override;
    bool ShowRewardedVideo(RewardedVideoType type, std::function<void(bool watched)> onFinished) override;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService, engine::Time& time);
    void ShowStageFinishedInterstitial(int stageId, bool success);
    void OnInterFinished();
    /// The kit pauses the game's music when an advert comes on screen: the moment the game stands still.
    void OnAdvertPause(bool paused);
    void FreezeBehindInterstitial();

    engine::Event<const std::string&> _onInterstitialImpression;
    engine::Event<const std::string&> _onInterstitialCompleted;
    engine::Event<RewardedVideoType> _onRewardedVideoImpression;
    engine::Event<RewardedVideoType> _onRewardedVideoCompleted;
    IStagesService* _stagesService = nullptr;
    engine::Time* _time = nullptr;
    // An accepted interstitial is waiting for its display delay; the game plays on until it shows.
    bool _interstitialAwaited = false;
    bool _frozen = false;
    engine::Connections _connections;
};

}  // namespace game

#include "game/publisher/AdsService.h"

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/interfaces/IStagesService.h"
#include "game/publisher/AdLocations.h"
#include "publisherkit/MoxAdError.h"
#include "publisherkit/MoxBanners.h"
#include "publisherkit/MoxCore.h"
#include "publisherkit/MoxInterstitials.h"
#include "publisherkit/MoxRewardedAds.h"

namespace game {

void AdsService::Construct(IStagesService& stagesService, engine::Time& time) {
    _stagesService = &stagesService;
    _time = &time;
    _stagesService->OnStageFinished().Subscribe(this, &AdsService::ShowStageFinishedInterstitial);
    _connections.Add(publisherkit::MoxCore::PauseGameMusicEvent().Connect(this, &AdsService::OnAdvertPause));
    publisherkit::MoxBanners::Show();
}

AdsService::~AdsService() {
    // A game scene that goes under an advert must not leave the clock held.
    if (_time != nullptr)
        _time->Release(this);
}

void AdsService::ShowStageFinishedInterstitial(int /*stageId*/, bool /*success*/) {
    // Awaited before the kit is asked, so an advert that closes at once is not waited for afterwards.
    _interstitialAwaited = true;
    try {
        publisherkit::MoxInterstitials::Show(AdLocations::INTER_STAGE_FINISHED,
                                             [this] { OnInterFinished(); });
    } catch (const publisherkit::MoxAdError& error) {
        _interstitialAwaited = false;
        engine::log::Warning("Could not show AD of location: {}", AdLocations::INTER_STAGE_FINISHED);
        engine::log::Info("ads: the interstitial failed: {}", error.what());
        return;
    }
    // The kit may bring it on screen at once; otherwise the result plays until it does.
    if (_interstitialAwaited && publisherkit::MoxInterstitials::IsShowing())
        FreezeBehindInterstitial();
    _onInterstitialImpression.Raise(AdLocations::INTER_STAGE_FINISHED);
}

void AdsService::OnAdvertPause(bool paused) {
    if (paused && _interstitialAwaited && !_frozen && publisherkit::MoxInterstitials::IsShowing())
        FreezeBehindInterstitial();
}

void AdsService::FreezeBehindInterstitial() {
    // The game stands still behind the advert, so the result screen behind it plays out the same however
    // long the advert takes.
    _frozen = true;
    _time->Hold(this);
}

void AdsService::OnInterFinished() {
    _interstitialAwaited = false;
    if (_frozen)
        _time->Release(this);
    _frozen = false;
    _onInterstitialCompleted.Raise(AdLocations::INTER_STAGE_FINISHED);
}

bool AdsService::IsRewardedVideoReady() {
    return publisherkit::MoxRewardedAds::IsReady();
}

bool AdsService::ShowRewardedVideo(RewardedVideoType type, std::function<void(bool watched)> onFinished) {
    try {
        publisherkit::MoxRewardedAds::Show([this, type, onFinished = std::move(onFinished)](bool watched) {
            if (watched)
                _onRewardedVideoCompleted.Raise(type);
            if (onFinished)
                onFinished(watched);
        });
    } catch (const publisherkit::MoxAdError& error) {
        engine::log::Warning("ads: could not show a rewarded advert for {}: {}",
                             boost::describe::enum_to_string(type, "?"), error.what());
        return false;
    }
    _onRewardedVideoImpression.Raise(type);
    return true;
}

}  // namespace game

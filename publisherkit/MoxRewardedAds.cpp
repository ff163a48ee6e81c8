/*
 * Runs one rewarded advert at a time on the state shared through mox::State(). Show fills in the
 * advert, its countdown and the callback, then asks for music to pause; Close hands the result to
 * mox::EndAdvert. Readiness is refreshed after both, and IsShowing guards SecondsLeft and Close.
 */
#include "publisherkit/MoxRewardedAds.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "publisherkit/MoxAdError.h"
#include "publisherkit/MoxCore.h"
#include "publisherkit/MoxKit.h"

namespace publisherkit {

using mox::KitState;

bool MoxRewardedAds::IsReady() {
    return mox::State().rewardedReady;
}

engine::Subscribable<bool>& MoxRewardedAds::ReadyEvent() {
    return mox::RewardedReadyEvent();
}

void MoxRewardedAds::Show(std::function<void(bool watched)> onFinished) {
    KitState& kit = mox::State();
    // Both checks come before any write, so a Show that throws leaves the running advert and its
    // callback untouched.
    if (!kit.rewardedReady)
        throw MoxAdError("no rewarded advert is ready");
    if (kit.advert != KitState::AdvertKind::None)
        throw MoxAdError("another advert is on screen");
    kit.advert = KitState::AdvertKind::Rewarded;
    kit.location.clear();
    kit.advertLeft = kit.settings.rewardedDurationSeconds;
    kit.onRewarded = std::move(onFinished);
    kit.rewardedFrom = kit.clock;
    engine::log::Info("MoxRewardedAds: showing a rewarded advert");
    mox::RefreshRewardedReadiness();
    MoxCore::PauseGameMusicEvent().Raise(true);
}

bool MoxRewardedAds::IsShowing() {
    return mox::State().advert == KitState::AdvertKind::Rewarded;
}

float MoxRewardedAds::SecondsLeft() {
    return IsShowing() ? static_cast<float>(std::max(0.0, mox::State().advertLeft)) : 0.0f;
}

bool MoxRewardedAds::Close() {
    if (!IsShowing())
        return false;
    // Watched means the countdown reached 0: with 5 seconds set, closing at 4 gives false.
    const bool watched = mox::State().advertLeft <= 0.0;
    engine::log::Info("MoxRewardedAds: the rewarded advert closed {}", watched ? "after it ran" : "early");
    mox::EndAdvert(watched);
    mox::RefreshRewardedReadiness();
    return true;
}

}  // namespace publisherkit

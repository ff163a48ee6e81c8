/*
 * Holds the kit's shared state and drives it by a clock that starts at set-up. Each update adds
 * the frame's seconds, then reports the fetch if due, then counts down the advert, then recomputes
 * rewarded readiness. Listeners and advert callbacks run synchronously inside these calls, so
 * state is changed before they are invoked.
 */
#include "publisherkit/MoxCore.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "publisherkit/MoxKit.h"

namespace publisherkit {

namespace mox {

KitState& State() {
    static KitState state;
    return state;
}

engine::Event<bool>& FetchCompletedEvent() {
    static engine::Event<bool> event;
    return event;
}

engine::Event<bool>& RewardedReadyEvent() {
    static engine::Event<bool> event;
    return event;
}

engine::Event<const std::string&, const MoxEventParams&>& EventLoggedEvent() {
    static engine::Event<const std::string&, const MoxEventParams&> event;
    return event;
}

void PresentAdvert() {
    KitState& kit = State();
    kit.advertDelay = 0.0;
    engine::log::Info("MoxInterstitials: showing an interstitial for \"{}\"", kit.location);
    MoxCore::PauseGameMusicEvent().Raise(true);
}

// The callbacks are moved out and the advert cleared before anything is called, so a callback may
// request the next advert without being refused or having its own callback wiped here.
void EndAdvert(bool watched) {
    KitState& kit = State();
    const KitState::AdvertKind kind = kit.advert;
    auto onContinue = std::move(kit.onContinue);
    auto onRewarded = std::move(kit.onRewarded);
    kit.advert = KitState::AdvertKind::None;
    kit.onContinue = nullptr;
    kit.onRewarded = nullptr;
    MoxCore::PauseGameMusicEvent().Raise(false);
    if (kind == KitState::AdvertKind::Interstitial && onContinue)
        onContinue();
    if (kind == KitState::AdvertKind::Rewarded && onRewarded)
        onRewarded(watched);
}

void RefreshRewardedReadiness() {
    KitState& kit = State();
    bool ready = false;
    const MoxSettings& s = kit.settings;
    if (kit.setUp && s.adsEnabled && s.rewardedReadyAfterSeconds >= 0.0f &&
        kit.advert != KitState::AdvertKind::Rewarded) {
        // Counts seconds past the initial wait, then alternates ready and not ready per toggle
        // period. With a wait of 5 and a toggle of 10, clock 12 gives 7 / 10 = 0, even, so ready;
        // clock 17 gives 12 / 10 = 1, odd, so not ready.
        const double since = kit.clock - kit.rewardedFrom - s.rewardedReadyAfterSeconds;
        if (since >= 0.0)
            ready = s.rewardedToggleSeconds <= 0.0f ||
                    static_cast<long long>(since / s.rewardedToggleSeconds) % 2 == 0;
    }
    if (ready != kit.rewardedReady) {
        kit.rewardedReady = ready;
        RewardedReadyEvent().Raise(ready);
    }
}

}  // namespace mox

void MoxCore::Setup() {
    mox::KitState& kit = mox::State();
    if (kit.setUp)
        return;
    kit.setUp = true;
    kit.clock = 0.0;
    kit.rewardedFrom = 0.0;
    if (!kit.settings.eventsStorePath.empty() && !kit.store)
        kit.store = MoxEventStore::Open(kit.settings.eventsStorePath);
    engine::log::Info(
        "MoxCore: set up; remote values {}, adverts {}",
        kit.settings.fetch.outcome == MoxRemoteFetch::Outcome::Never ? "never arrive" : "are being fetched",
        kit.settings.adsEnabled ? "on" : "off");
    mox::RefreshRewardedReadiness();
}

bool MoxCore::IsSetUp() {
    return mox::State().setUp;
}

engine::Event<bool>& MoxCore::PauseGameMusicEvent() {
    static engine::Event<bool> event;
    return event;
}

// The events are separate statics, so their subscribers survive this; settings and the open store
// do not, and must be configured again.
void MoxCore::Reset() {
    mox::State() = mox::KitState{};
}

void MoxCore::Configure(MoxSettings settings) {
    mox::State().settings = std::move(settings);
}

const MoxSettings& MoxCore::Settings() {
    return mox::State().settings;
}

void MoxCore::Update(float seconds) {
    mox::KitState& kit = mox::State();
    // Written as a negated comparison so that NaN is turned away along with negative time.
    if (!kit.setUp || !(seconds >= 0.0f))
        return;
    kit.clock += seconds;
    const MoxRemoteFetch& fetch = kit.settings.fetch;
    if (!kit.fetchReported && fetch.outcome != MoxRemoteFetch::Outcome::Never &&
        kit.clock >= fetch.delaySeconds) {
        kit.fetchReported = true;
        kit.fetchComplete = fetch.outcome == MoxRemoteFetch::Outcome::Completes;
        mox::FetchCompletedEvent().Raise(kit.fetchComplete);
    }
    // The display delay runs out first; the closing countdown starts on the next update, so the
    // frame that brings the advert on screen takes nothing from it.
    if (kit.advert == mox::KitState::AdvertKind::Interstitial && kit.advertDelay > 0.0) {
        kit.advertDelay -= seconds;
        if (kit.advertDelay <= 0.0)
            mox::PresentAdvert();
    } else if (kit.advert != mox::KitState::AdvertKind::None && kit.advertLeft > 0.0) {
        kit.advertLeft -= seconds;
    }
    mox::RefreshRewardedReadiness();
}

}  // namespace publisherkit

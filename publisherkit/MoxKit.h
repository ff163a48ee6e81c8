#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "publisherkit/MoxEventParams.h"
#include "publisherkit/MoxEventStore.h"
#include "publisherkit/MoxSettings.h"

namespace publisherkit::mox {

/// The kit's one state behind its static facades; only the facades' sources include this.
struct KitState {
    enum class AdvertKind { None, Interstitial, Rewarded };

    MoxSettings settings;
    bool setUp = false;
    // The kit's clock from set-up, in the seconds the frames report.
    double clock = 0.0;
    bool fetchReported = false;
    bool fetchComplete = false;
    bool bannerShowing = false;

    AdvertKind advert = AdvertKind::None;
    std::string location;
    // Seconds until an interstitial may close, or until a rewarded advert counts as watched.
    double advertLeft = 0.0;
    // Seconds until an accepted interstitial comes on screen; it is not showing before.
    double advertDelay = 0.0;
    // Interstitial requests since set-up, and the one last shown (0 for none).
    int interstitialRequests = 0;
    int interstitialLastShown = 0;
    std::function<void()> onContinue;
    std::function<void(bool)> onRewarded;

    bool rewardedReady = false;
    // Clock time from which readiness is counted; moved on by every rewarded advert shown.
    double rewardedFrom = 0.0;

    std::unique_ptr<MoxEventStore> store;
};

KitState& State();

engine::Event<bool>& FetchCompletedEvent();
engine::Event<bool>& RewardedReadyEvent();
engine::Event<const std::string&, const MoxEventParams&>& EventLoggedEvent();

/// Brings the accepted interstitial on screen: logs it and pauses the music.
void PresentAdvert();
/// Ends the advert on screen: lifts the music pause, then calls its callback once.
void EndAdvert(bool watched);
/// Readiness from the settings and the clock, raising the ready event when it changes.
void RefreshRewardedReadiness();

}  // namespace publisherkit::mox

/*
 * Redraws the whole overlay from the publisher's state on each update and keeps no advert state of
 * its own. Two showing flags pick the visible groups, and the countdown is read from the matching
 * advert.
 */
#include "game/publisher/AdOverlayView.h"

#include <cmath>
#include <string>

#include "engine/publisher/MoxInterstitials.h"
#include "engine/publisher/MoxRewardedAds.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/TextLabel.h"

namespace game {

namespace {

// Switches alpha and input together, so a hidden group neither reacts to taps nor blocks them. A
// group that was not assigned is skipped.
void Show(engine::FadingGroup* group, bool shown) {
    if (group == nullptr)
        return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksInput(shown);
}

}  // namespace

void AdOverlayView::Awake() {
    Update();
}

void AdOverlayView::Update() {
    const bool interstitial = engine::MoxInterstitials::IsShowing();
    const bool rewarded = engine::MoxRewardedAds::IsShowing();
    Show(GetComponent<engine::FadingGroup>(), interstitial || rewarded);
    Show(interstitialGroup, interstitial);
    Show(rewardedGroup, rewarded);
    // A rewarded advert may be closed at any moment, forfeiting its reward.
    Show(closeGroup, rewarded || engine::MoxInterstitials::CanClose());
    if (countdownLabel == nullptr)
        return;
    const float left = interstitial ? engine::MoxInterstitials::SecondsUntilClosable()
                                    : engine::MoxRewardedAds::SecondsLeft();
    // Rounded up: 2.1 seconds left reads "3", and "1" stays until the time is out, when the text
    // turns blank.
    countdownLabel->SetText(left > 0.0f ? std::to_string(static_cast<int>(std::ceil(left))) : "");
}

}  // namespace game

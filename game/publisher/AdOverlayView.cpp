/*
 * Polls the publisher's adverts on every update and shows the overlay's groups and countdown to
 * match, keeping no state between updates.
 */
#include "game/publisher/AdOverlayView.h"

#include <cmath>
#include <string>

#include "engine/ui/FadingGroup.h"
#include "engine/ui/TextLabel.h"
#include "publisherkit/MoxInterstitials.h"
#include "publisherkit/MoxRewardedAds.h"

namespace game {

namespace {

// Alpha alone would leave an invisible group catching taps, so input is switched along with it.
void Show(engine::FadingGroup* group, bool shown) {
    if (group == nullptr)
        return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksInput(shown);
}

}  // namespace

void AdOverlayView::Awake() {
    // Applies the current state at once, so the authored look does not linger until the first
    // update.
    Update();
}

void AdOverlayView::Update() {
    const bool interstitial = publisherkit::MoxInterstitials::IsShowing();
    const bool rewarded = publisherkit::MoxRewardedAds::IsShowing();
    Show(GetComponent<engine::FadingGroup>(), interstitial || rewarded);
    Show(interstitialGroup, interstitial);
    Show(rewardedGroup, rewarded);
    // A rewarded advert may be closed at any moment, forfeiting its reward.
    Show(closeGroup, rewarded || publisherkit::MoxInterstitials::CanClose());
    if (countdownLabel == nullptr)
        return;
    const float left = interstitial ? publisherkit::MoxInterstitials::SecondsUntilClosable()
                                    : publisherkit::MoxRewardedAds::SecondsLeft();
    // Rounded up, so 2.1 seconds reads "3" and "1" stays until the time is up, when the label
    // empties.
    countdownLabel->SetText(left > 0.0f ? std::to_string(static_cast<int>(std::ceil(left))) : "");
}

}  // namespace game

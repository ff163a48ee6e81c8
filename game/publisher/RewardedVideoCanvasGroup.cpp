/*
 * Shows or hides a group in a window by the advert readiness last reported by the kit. Reports
 * arrive at any time and are only stored; the opening of the window applies the stored value and
 * raises the location event. Awake must subscribe before a report comes for that report to count.
 */
#include "game/publisher/RewardedVideoCanvasGroup.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/FadingGroup.h"
#include "game/shared/Window.h"
#include "publisherkit/MoxRewardedAds.h"

namespace game {

namespace {

// Separate from the button's event of the same name: each file has its own, and a listener that
// wants both must subscribe twice.
engine::Event<RewardedVideoType, bool>& LocationEvent() {
    static engine::Event<RewardedVideoType, bool> event;
    return event;
}

}  // namespace

engine::Subscribable<RewardedVideoType, bool>& RewardedVideoCanvasGroup::RewardedLocation() {
    return LocationEvent();
}

void RewardedVideoCanvasGroup::Awake() {
    _canvasGroup = GetComponent<engine::FadingGroup>();
    _parentWindow = GetComponentInParent<Window>(true);
    if (!_canvasGroup.Get() || !_parentWindow.Get())
        engine::log::Error(
            "RewardedVideoCanvasGroup \"{}\": needs a FadingGroup on its object and a Window above it",
            GetGameObject().GetName());
    if (Window* window = _parentWindow.Get())
        _connections.Add(window->Opened().Connect(this, &RewardedVideoCanvasGroup::OnWindowOpened));
    // This event belongs to the kit and is not held in _connections, so OnDestroy has to remove
    // the subscription by hand.
    publisherkit::MoxRewardedAds::ReadyEvent().Subscribe(this, &RewardedVideoCanvasGroup::OnRewardedReady);
    _subscribed = true;
}

void RewardedVideoCanvasGroup::OnDestroy() {
    if (_subscribed)
        publisherkit::MoxRewardedAds::ReadyEvent().Unsubscribe(this,
                                                               &RewardedVideoCanvasGroup::OnRewardedReady);
    _subscribed = false;
}

void RewardedVideoCanvasGroup::OnRewardedReady(bool isReady) {
    // Only remembered: a report that comes while the window is open leaves the group as it is
    // until the next opening.
    _rewardedIsReady = isReady;
}

void RewardedVideoCanvasGroup::OnWindowOpened() {
    if (engine::FadingGroup* group = _canvasGroup.Get()) {
        // Interaction and input blocking change along with the alpha, because an invisible group
        // could otherwise still catch clicks.
        group->SetInteractable(_rewardedIsReady);
        group->SetBlocksInput(_rewardedIsReady);
        group->SetAlpha(_rewardedIsReady ? 1.0f : 0.0f);
    }
    LocationEvent().Raise(adType, _rewardedIsReady);
}

}  // namespace game

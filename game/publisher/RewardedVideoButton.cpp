/*
 * Runs a rewarded-advert button through one opening of its window. Opening the window reads the
 * advert's readiness, sets whether the button can be clicked and reports the location to
 * listeners. A click asks the ads service to show the advert, and the callback given to it later
 * pays the gold. The services and the config are looked up once and may be null, so each use
 * checks first.
 */
#include "game/publisher/RewardedVideoButton.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/interfaces/IAdsService.h"
#include "game/interfaces/IGoldService.h"
#include "game/publisher/AdsConfig.h"
#include "game/shared/Window.h"
#include "publisherkit/MoxRewardedAds.h"

namespace game {

namespace {

// Created on first use and shared by all buttons, so listeners can subscribe before any button
// exists.
engine::Event<RewardedVideoType, bool>& LocationEvent() {
    static engine::Event<RewardedVideoType, bool> event;
    return event;
}

}  // namespace

engine::Subscribable<RewardedVideoType, bool>& RewardedVideoButton::RewardedLocation() {
    return LocationEvent();
}

bool RewardedVideoButton::InjectFrom(engine::Container& container) {
    _adsService = container.Find<IAdsService>();
    _goldService = container.Find<IGoldService>();
    _config = container.Find<AdsConfig>();
    // Missing services do not fail the injection; the pointers stay null and the click and reward
    // steps return early.
    return true;
}

void RewardedVideoButton::Awake() {
    _button = GetComponent<engine::Button>();
    _parentWindow = GetComponentInParent<Window>(true);
    if (!_button.Get() || !_parentWindow.Get())
        engine::log::Error("RewardedVideoButton \"{}\": needs a Button on its object and a Window above it",
                           GetGameObject().GetName());
    // Each connection is made on its own, so a button without a window still reacts to clicks
    // after the error is logged.
    if (Window* window = _parentWindow.Get())
        _connections.Add(window->Opened().Connect(this, &RewardedVideoButton::OnWindowOpened));
    if (engine::Button* button = _button.Get())
        _connections.Add(button->OnClick().Connect(this, &RewardedVideoButton::OnButtonClicked));
}

void RewardedVideoButton::OnWindowOpened() {
    // Readiness is read once per opening. An advert that becomes ready while the window is open
    // does not enable the button until the next opening.
    const bool ready = publisherkit::MoxRewardedAds::IsReady();
    if (engine::Button* button = _button.Get())
        button->SetInteractable(ready);
    LocationEvent().Raise(adType, ready);
}

void RewardedVideoButton::OnButtonClicked() {
    if (_adsService == nullptr)
        return;
    engine::Button* button = _button.Get();
    if (button != nullptr && !button->Interactable())
        return;
    // A refused advert returns before the button is disabled, so the player can try again.
    if (!_adsService->ShowRewardedVideo(adType, [this](bool watched) { OnRewardedFinished(watched); }))
        return;
    // One advert per opening of the window.
    if (button != nullptr)
        button->SetInteractable(false);
}

void RewardedVideoButton::OnRewardedFinished(bool watched) {
    // Only a MultiplyGold advert watched to the end is paid here; for other types the method does
    // nothing.
    if (!watched || adType != RewardedVideoType::MultiplyGold)
        return;
    if (_goldService == nullptr) {
        engine::log::Warning("RewardedVideoButton: no gold service in this game; the reward is not paid");
        return;
    }
    const int factor = _config != nullptr ? _config->multiplyGoldFactor : 3;
    // The stage's gold has been earned once already, so only the remainder is added: 100 gold with
    // factor 3 gives a bonus of 200, 300 in all. A factor of 1 gives 0 and no payment.
    const int bonus = _goldService->GoldEarnedOnStage() * (factor - 1);
    // Paid as the stage's own earnings, so the result screen shows the whole sum the player got.
    if (bonus > 0)
        _goldService->AddEarnedGold(bonus);
}

}  // namespace game

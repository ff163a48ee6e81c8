/*
 * Forwards a tap on the object's button to whichever kind of advert reports itself showing. The
 * click connection is made once, in Awake, and kept in the component's connections.
 */
#include "game/publisher/AdOverlayCloseButton.h"

#include "engine/core/Log.h"
#include "engine/publisher/MoxInterstitials.h"
#include "engine/publisher/MoxRewardedAds.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void AdOverlayCloseButton::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        _connections.Add(button->OnClick().Connect(this, &AdOverlayCloseButton::OnButtonClicked));
    else
        engine::log::Error("AdOverlayCloseButton \"{}\": no Button on its object; taps do nothing",
                           GetGameObject().GetName());
}

void AdOverlayCloseButton::OnButtonClicked() {
    // The interstitial is asked first and the branches exclude each other, so one tap closes at
    // most one advert.
    if (engine::MoxInterstitials::IsShowing())
        engine::MoxInterstitials::Close();
    else if (engine::MoxRewardedAds::IsShowing())
        engine::MoxRewardedAds::Close();
}

}  // namespace game

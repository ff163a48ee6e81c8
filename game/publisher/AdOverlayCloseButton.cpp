/*
 * Turns a tap on the object's button into closing the advert that is showing. The button is
 * connected once, in Awake.
 */
#include "game/publisher/AdOverlayCloseButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "publisherkit/MoxInterstitials.h"
#include "publisherkit/MoxRewardedAds.h"

namespace game {

void AdOverlayCloseButton::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        _connections.Add(button->OnClick().Connect(this, &AdOverlayCloseButton::OnButtonClicked));
    else
        engine::log::Error("AdOverlayCloseButton \"{}\": no Button on its object; taps do nothing",
                           GetGameObject().GetName());
}

// The interstitial is asked first and at most one advert closes per tap; with neither showing, the
// tap does nothing.
void AdOverlayCloseButton::OnButtonClicked() {
    if (publisherkit::MoxInterstitials::IsShowing())
        publisherkit::MoxInterstitials::Close();
    else if (publisherkit::MoxRewardedAds::IsShowing())
        publisherkit::MoxRewardedAds::Close();
}

}  // namespace game

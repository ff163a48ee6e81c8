#include "publisherkit/MoxInterstitials.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "publisherkit/MoxAdError.h"
#include "publisherkit/MoxCore.h"
#include "publisherkit/MoxKit.h"

namespace publisherkit {

using mox::KitState;

void MoxInterstitials::Show(const std::string& location, std::function<void()> onContinueAction) {
    KitState& kit = mox::State();
    if (!kit.setUp)
        throw MoxAdError("the publisher's kit is not set up");
    if (!kit.settings.adsEnabled)
        throw MoxAdError("adverts are off");
    if (kit.advert != KitState::AdvertKind::None)
        throw MoxAdError("another advert is on screen");
    kit.advert = KitState::AdvertKind::Interstitial;
    kit.location = location;
    kit.advertLeft = kit.settings.interstitialCloseAfterSeconds;
    kit.onContinue = std::move(onContinueAction);
    engine::log::Info("MoxInterstitials: showing an interstitial for \"{}\"", location);
    MoxCore::PauseGameMusicEvent().Raise(true);
}

bool MoxInterstitials::IsShowing() {
    return mox::State().advert == KitState::AdvertKind::Interstitial;
}

const std::string& MoxInterstitials::Location() {
    return mox::State().location;
}

float MoxInterstitials::SecondsUntilClosable() {
    return IsShowing() ? static_cast<float>(std::max(0.0, mox::State().advertLeft)) : 0.0f;
}

bool MoxInterstitials::CanClose() {
    return IsShowing() && mox::State().advertLeft <= 0.0;
}

bool MoxInterstitials::Close() {
    if (!CanClose())
        return false;
    engine::log::Info("MoxInterstitials: the interstitial for \"{}\" closed", mox::State().location);
    mox::EndAdvert(false);
    return true;
}

}  // namespace publisherkit

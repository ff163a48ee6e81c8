/*
 * Decides whether an interstitial may show, then tracks it through waiting, on screen and
 * closable. Those stages are not stored: they follow from the advert kind and two countdowns in
 * the shared state, which the kit's update lowers. A refusal throws before the callback is stored,
 * so the caller must carry on by itself.
 */
#include "publisherkit/MoxInterstitials.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "publisherkit/MoxAdError.h"
#include "publisherkit/MoxCore.h"
#include "publisherkit/MoxKit.h"

namespace publisherkit {

using mox::KitState;

namespace {

/// A pacing value: the remote one once the fetch has completed and it reads as a number, else the
/// authored one.
template <typename T>
T Paced(const KitState& kit, const char* key, T authored) {
    if (!kit.fetchComplete)
        return authored;
    const auto it = kit.settings.fetch.values.find(key);
    if (it == kit.settings.fetch.values.end())
        return authored;
    try {
        std::size_t used = 0;
        const double value = std::stod(it->second, &used);
        // Text must be used up entirely, so "3x" is refused, and NaN fails the comparison. For a
        // count the fraction is cut off: "2.7" gives 2.
        if (used == it->second.size() && value >= 0.0)
            return static_cast<T>(value);
    } catch (const std::exception&) {
    }
    engine::log::Warning("MoxInterstitials: remote value {} = \"{}\" is no number; the authored {} stays",
                         key, it->second, authored);
    return authored;
}

}  // namespace

void MoxInterstitials::Show(const std::string& location, std::function<void()> onContinueAction) {
    KitState& kit = mox::State();
    if (!kit.setUp)
        throw MoxAdError("the publisher's kit is not set up");
    if (!kit.settings.adsEnabled)
        throw MoxAdError("adverts are off");
    if (kit.advert != KitState::AdvertKind::None)
        throw MoxAdError("another advert is on screen");
    // Requests declined by pacing still count, while those refused above do not. With first 3 and
    // spacing 2, requests 1 and 2 are declined, 3 shows, 4 is declined as 4 - 3 < 2, and 5 shows.
    const int request = ++kit.interstitialRequests;
    const int first =
        std::max(1, Paced(kit, "InterstitialFirstRequest", kit.settings.interstitialFirstRequest));
    const int spacing = std::max(1, Paced(kit, "InterstitialSpacing", kit.settings.interstitialSpacing));
    if (request < first)
        throw MoxAdError("paced: no interstitial before request " + std::to_string(first));
    if (kit.interstitialLastShown > 0 && request - kit.interstitialLastShown < spacing)
        throw MoxAdError("paced: one interstitial every " + std::to_string(spacing) + " requests");
    kit.interstitialLastShown = request;
    kit.advert = KitState::AdvertKind::Interstitial;
    kit.location = location;
    kit.advertLeft = kit.settings.interstitialCloseAfterSeconds;
    kit.advertDelay =
        std::max(0.0f, Paced(kit, "InterstitialDelaySeconds", kit.settings.interstitialDelaySeconds));
    kit.onContinue = std::move(onContinueAction);
    // Without a delay the advert appears within this call, so all its state, the callback
    // included, is in place before the music listeners run.
    if (kit.advertDelay <= 0.0)
        mox::PresentAdvert();
}

bool MoxInterstitials::IsShowing() {
    return mox::State().advert == KitState::AdvertKind::Interstitial && mox::State().advertDelay <= 0.0;
}

bool MoxInterstitials::IsPending() {
    return mox::State().advert == KitState::AdvertKind::Interstitial && mox::State().advertDelay > 0.0;
}

const std::string& MoxInterstitials::Location() {
    return mox::State().location;
}

float MoxInterstitials::SecondsUntilClosable() {
    // The countdown can end slightly below zero, hence the clamp. Zero also means nothing is
    // showing, so closability has its own check.
    return IsShowing() ? static_cast<float>(std::max(0.0, mox::State().advertLeft)) : 0.0f;
}

bool MoxInterstitials::CanClose() {
    return IsShowing() && mox::State().advertLeft <= 0.0;
}

bool MoxInterstitials::Close() {
    if (!CanClose())
        return false;
    // Logged before the advert ends, because the callback may request another one and overwrite
    // the location.
    engine::log::Info("MoxInterstitials: the interstitial for \"{}\" closed", mox::State().location);
    mox::EndAdvert(false);
    return true;
}

}  // namespace publisherkit

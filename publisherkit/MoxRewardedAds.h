#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace publisherkit {

/// Rewarded adverts: readiness follows the kit's settings (ready some seconds after set-up and after
/// each advert shown, flipping on and off when asked to). An advert shown runs for a set time; closed
/// before that it does not count as watched.
class MoxRewardedAds {
public:
    static bool IsReady();
    /// Raised whenever readiness changes, with the new readiness.
    static engine::Subscribable<bool>& ReadyEvent();

    /// Shows a rewarded advert; `onFinished` runs once when it closes, with whether it was watched to
    /// its end. Throws MoxAdError when none is ready or another advert is on screen.
    static void Show(std::function<void(bool watched)> onFinished);

    static bool IsShowing();
    /// Seconds still to watch; 0 once it counts as watched.
    static float SecondsLeft();
    /// Closes the advert at any moment, as its close button does.
    static bool Close();
};

}  // namespace publisherkit

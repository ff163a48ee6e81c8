#pragma once

#include <functional>
#include <string>

namespace publisherkit {

/// Full-screen adverts between moments of play. One shows at a time, for a few seconds before it can
/// be closed; the music is paused while it is on screen.
class MoxInterstitials {
public:
    /// Shows an interstitial for `location` once its display delay has passed; `onContinueAction` runs
    /// exactly once, when it is closed. Throws MoxAdError when none can be shown (adverts off, the kit not
    /// set up, another on screen or waiting, or the pacing declines this request).
    static void Show(const std::string& location, std::function<void()> onContinueAction);

    /// On screen (an accepted one waiting for its display delay is not yet).
    static bool IsShowing();
    /// Accepted and waiting for its display delay.
    static bool IsPending();
    static const std::string& Location();
    /// Seconds before the close button is offered; 0 once it is.
    static float SecondsUntilClosable();
    static bool CanClose();
    /// Closes the interstitial, as its close button does; false when it cannot close yet.
    static bool Close();
};

}  // namespace publisherkit

#pragma once

#include "engine/core/Event.h"
#include "publisherkit/MoxSettings.h"

namespace publisherkit {

/// The publisher kit's entry point. Setting it up readies the other facades; the pause-music event is
/// raised with true while something of the publisher's (an advert) covers the game and with false when
/// the game may carry on. Everything runs on the game thread.
class MoxCore {
public:
    static void Setup();
    static bool IsSetUp();

    static engine::Event<bool>& PauseGameMusicEvent();

    /// Forgets the set-up, for tests and for a game scene made anew.
    static void Reset();

    /// How the kit behaves from the next set-up on: its fetch, its adverts and its events store. The
    /// application chooses this before the start-up scene sets the kit up.
    static void Configure(MoxSettings settings);
    static const MoxSettings& Settings();
    /// Advances the kit's clock; its fetch report, advert countdowns and readiness changes happen here,
    /// on the game thread, between the frame's time advance and its game code.
    static void Update(float seconds);
};

}  // namespace publisherkit

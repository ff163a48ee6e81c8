#pragma once

#include "engine/core/Event.h"

namespace engine {

/// The publisher kit's entry point. Setting it up readies the other facades; the pause-music event is
/// raised with true while something of the publisher's (an advert) covers the game and with false when
/// the game may carry on. Everything runs on the game thread.
class MoxCore {
public:
    static void Setup();
    static bool IsSetUp();

    static Event<bool>& PauseGameMusicEvent();

    /// Forgets the set-up, for tests and for a game scene made anew.
    static void Reset();
};

}  // namespace engine

/*
 * Plays a clash from events and fields that the test drives by hand. The two are independent:
 * raising `began` leaves `clashing` as it was.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/interfaces/IClashingService.h"

namespace test {

class FakeClashingService : public game::IClashingService {
public:
    engine::Subscribable<>& OnStartedClashing() override { return started; }
    engine::Subscribable<>& OnPairMet() override { return pairMet; }
    engine::Subscribable<int, int, int>& OnClashBegan() override { return began; }
    engine::Subscribable<>& OnClashEnded() override { return ended; }
    bool isClashing() const override { return clashing; }
    // Matches by address, so one member at most is meeting, and none while `meeting` is null.
    bool IsMeeting(const game::CharacterView& member) const override { return meeting == &member; }
    engine::Event<> started, pairMet, ended;
    engine::Event<int, int, int> began;
    bool clashing = false;
    const game::CharacterView* meeting = nullptr;
};

}  // namespace test

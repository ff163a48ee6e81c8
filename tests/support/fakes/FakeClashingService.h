#pragma once

#include "engine/core/Event.h"
#include "game/interfaces/IClashingService.h"

namespace test {

class FakeClashingService : public game::IClashingService {
public:
    engine::Subscribable<>& OnStartedClashing() override { return started; }
    bool isClashing() const override { return clashing; }
    bool IsMeeting(const game::CharacterView& member) const override { return meeting == &member; }
    engine::Event<> started;
    bool clashing = false;
    const game::CharacterView* meeting = nullptr;
};

}  // namespace test

#pragma once

#include "engine/core/Event.h"
#include "game/frame/interfaces/IClashingService.h"

namespace test {

class FakeClashingService : public game::IClashingService {
public:
    engine::Subscribable<>& OnStartedClashing() override { return started; }
    bool isClashing() const override { return clashing; }
    engine::Event<> started;
    bool clashing = false;
};

}  // namespace test

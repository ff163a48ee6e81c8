#pragma once

#include "engine/core/Event.h"
#include "game/interfaces/IPlayerLoop.h"

namespace test {

/// Ticks only when the test raises them.
class FakePlayerLoop : public game::IPlayerLoop {
public:
    engine::Subscribable<>& OnUpdateTick() override { return update; }
    engine::Subscribable<>& OnLateTick() override { return late; }
    engine::Subscribable<>& OnFixedTick() override { return fixed; }
    engine::Event<> update, late, fixed;
};

}  // namespace test

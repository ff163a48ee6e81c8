#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/interfaces/IPlayerService.h"
#include "game/shared/CrowdMap.h"

namespace test {

/// The crowd is whatever the test puts in it; the average is set, not computed.
class FakePlayerService : public game::IPlayerService {
public:
    explicit FakePlayerService(const engine::Vec3& average = {0.0f, 0.0f, 0.0f}) : average(average) {}

    engine::Subscribable<>& OnSetupPlayers() override { return setup; }
    engine::Subscribable<>& OnCrowdWiped() override { return wiped; }
    const game::CrowdMap& Characters() const override { return crowd; }
    engine::Vec3 AveragePosition() const override { return average; }

    engine::Event<> setup, wiped;
    game::CrowdMap crowd;
    engine::Vec3 average;
};

}  // namespace test

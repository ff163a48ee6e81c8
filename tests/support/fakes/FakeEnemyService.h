/*
 * Offers one crowd and two events for the test to fill and raise; Characters returns a reference,
 * so later changes to `crowd` show through.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/interfaces/IEnemyService.h"
#include "game/shared/CrowdMap.h"

namespace test {

class FakeEnemyService : public game::IEnemyService {
public:
    engine::Subscribable<>& OnSetupEnemies() override { return setup; }
    engine::Subscribable<>& OnReachedEnd() override { return reachedEnd; }
    const game::CrowdMap& Characters() const override { return crowd; }
    engine::Event<> setup, reachedEnd;
    game::CrowdMap crowd;
};

}  // namespace test

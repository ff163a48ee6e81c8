#pragma once

#include "engine/core/Event.h"

namespace game {

class CrowdMap;

/// The rival crowd, running towards the same end point on its own track.
class IEnemyService {
public:
    virtual ~IEnemyService() = default;

    virtual engine::Subscribable<>& OnSetupEnemies() = 0;
    virtual engine::Subscribable<>& OnReachedEnd() = 0;

    /// Read-only: the character service owns the crowd, and every kill or growth goes through it. Empty
    /// until the pool is made.
    virtual const CrowdMap& Characters() const = 0;
};

}  // namespace game

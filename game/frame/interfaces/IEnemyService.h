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

    /// The map itself is never replaced; the clash and the snipers change its members through it.
    virtual const CrowdMap& Characters() const = 0;
    virtual CrowdMap& Characters() = 0;
};

}  // namespace game

#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

class CrowdMap;

/// The player's crowd.
class IPlayerService {
public:
    virtual ~IPlayerService() = default;

    /// The crowd is back to its first member for a new stage.
    virtual engine::Subscribable<>& OnSetupPlayers() = 0;

    /// The map itself is never replaced; the clash and the snipers change its members through it.
    virtual const CrowdMap& Characters() const = 0;
    virtual CrowdMap& Characters() = 0;
    virtual engine::Vec3 AveragePosition() const = 0;
};

}  // namespace game

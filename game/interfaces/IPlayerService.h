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
    /// Once per stage, the moment the crowd is down to no one while the stage runs; the stage is lost
    /// `kWipedHold` seconds later, so the player sees it happen.
    virtual engine::Subscribable<>& OnCrowdWiped() = 0;
    static constexpr float kWipedHold = 1.0f;

    /// Read-only: the character service owns the crowd, and every kill or growth goes through it. Empty
    /// until the pool is made.
    virtual const CrowdMap& Characters() const = 0;
    virtual engine::Vec3 AveragePosition() const = 0;
};

}  // namespace game

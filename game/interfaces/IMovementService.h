#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace game {

class MovementView;

/// The mover that leads the player's crowd down the track.
class IMovementService {
public:
    virtual ~IMovementService() = default;

    /// The mover is back at its start for a new stage.
    virtual engine::Subscribable<>& OnReset() = 0;
    /// Once per stage, when the mover passes the end test.
    virtual engine::Subscribable<>& OnReachedEnd() = 0;

    /// The track's end point, which the rival crowd also runs to.
    virtual engine::Vec3 EndPosition() const = 0;
    /// Where the mover stands now; the origin before the service is constructed.
    virtual engine::Vec3 MoverPosition() const = 0;
    /// Lives for the whole game scene once the service is constructed.
    virtual MovementView* Movement() const = 0;
};

}  // namespace game

#pragma once

#include "engine/tween/Ease.h"

namespace engine {

/// What a tween animates. Delayed calls have none.
class TweenBody {
public:
    virtual ~TweenBody() = default;
    /// Reads the start value; called once, when the tween's delay is over.
    virtual void Begin() = 0;
    /// Writes the value at `progress` (0..1, linear in time) through the current round.
    virtual void Apply(float progress, Ease ease) = 0;
};

}  // namespace engine

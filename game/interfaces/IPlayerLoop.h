#pragma once

#include "engine/core/Event.h"

namespace game {

/// The services' only source of per-frame work: services are not engine components.
class IPlayerLoop {
public:
    virtual ~IPlayerLoop() = default;

    /// Once per rendered frame.
    virtual engine::Subscribable<>& OnUpdateTick() = 0;
    /// Once per rendered frame, after every component's regular frame callback.
    virtual engine::Subscribable<>& OnLateTick() = 0;
    /// Once per fixed physics step: zero, one or several times a frame.
    virtual engine::Subscribable<>& OnFixedTick() = 0;
};

}  // namespace game

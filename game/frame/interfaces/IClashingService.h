#pragma once

#include "engine/core/Event.h"

namespace game {

/// The final one-against-one fight once both crowds have arrived.
class IClashingService {
public:
    virtual ~IClashingService() = default;

    virtual engine::Subscribable<>& OnStartedClashing() = 0;

    virtual bool isClashing() const = 0;
};

}  // namespace game

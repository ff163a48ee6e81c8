#pragma once

#include "engine/core/Event.h"

namespace game {

class CharacterView;

/// The final one-against-one fight once both crowds have arrived.
class IClashingService {
public:
    virtual ~IClashingService() = default;

    virtual engine::Subscribable<>& OnStartedClashing() = 0;

    virtual bool isClashing() const = 0;

    /// The member runs at its partner of the other crowd; its formation's agent stands aside meanwhile.
    virtual bool IsMeeting(const CharacterView& member) const = 0;
};

}  // namespace game

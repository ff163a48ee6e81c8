#pragma once

#include "engine/core/Event.h"

namespace game {

class CharacterView;

/// The final one-against-one fight once both crowds have arrived.
class IClashingService {
public:
    virtual ~IClashingService() = default;

    virtual engine::Subscribable<>& OnStartedClashing() = 0;
    /// When the fighting begins: the player's and the rival's living members, and the pairs that fall.
    virtual engine::Subscribable<int, int, int>& OnClashBegan() = 0;
    /// Once per pair that meets and falls, as the player's member of it goes down.
    virtual engine::Subscribable<>& OnPairMet() = 0;
    /// Once when the last pair has had its time, just before the stage finishes.
    virtual engine::Subscribable<>& OnClashEnded() = 0;

    virtual bool isClashing() const = 0;

    /// The member runs at its partner of the other crowd; its formation's agent stands aside meanwhile.
    virtual bool IsMeeting(const CharacterView& member) const = 0;
};

}  // namespace game

#pragma once

#include "engine/core/Event.h"

namespace game {

class CharacterView;

/// The snipers: they work through the events they subscribe to, and tell of every member they shoot.
class ISniperService {
public:
    virtual ~ISniperService() = default;

    /// Once per shot, with the member it killed (of either crowd), after the kill.
    virtual engine::Subscribable<CharacterView*>& OnSniperKill() = 0;
};

}  // namespace game

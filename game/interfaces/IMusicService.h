#pragma once

#include "engine/core/Event.h"

namespace game {

/// The menu and gameplay themes and their on/off switch.
class IMusicService {
public:
    virtual ~IMusicService() = default;

    virtual engine::Subscribable<>& OnMusicEnabledChanged() = 0;

    virtual bool IsMusicEnabled() const = 0;

    virtual void ToggleMusicEnabled() = 0;
};

}  // namespace game

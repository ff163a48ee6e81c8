#pragma once

#include "engine/core/Event.h"
#include "game/interfaces/ISwitch.h"

namespace game {

/// The menu and gameplay themes and their on/off switch.
class IMusicService : public ISwitch {
public:
    virtual ~IMusicService() = default;

    virtual engine::Subscribable<>& OnMusicEnabledChanged() = 0;

    virtual bool IsMusicEnabled() const = 0;

    virtual void ToggleMusicEnabled() = 0;

    // The music's own names and the switch's speak of one state.
    engine::Subscribable<>& OnEnabledChanged() final { return OnMusicEnabledChanged(); }
    bool IsEnabled() const final { return IsMusicEnabled(); }
    void Toggle() final { ToggleMusicEnabled(); }
};

}  // namespace game

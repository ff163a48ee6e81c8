#pragma once

#include "engine/core/Event.h"
#include "game/interfaces/IMusicService.h"

namespace test {

/// A switch and its event, flipped by the toggle or the test.
class FakeMusicService : public game::IMusicService {
public:
    engine::Subscribable<>& OnMusicEnabledChanged() override { return changed; }
    bool IsMusicEnabled() const override { return enabled; }
    void ToggleMusicEnabled() override {
        enabled = !enabled;
        changed.Raise();
    }

    bool enabled = true;
    engine::Event<> changed;
};

}  // namespace test

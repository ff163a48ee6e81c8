#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/interfaces/IHapticFeedbackService.h"

namespace test {

/// A vibration switch and its event, flipped by the toggle or the test; requests are remembered.
class FakeHapticFeedbackService : public game::IHapticFeedbackService {
public:
    engine::Subscribable<>& OnEnabledChanged() override { return changed; }
    bool IsEnabled() const override { return enabled; }
    void Toggle() override {
        enabled = !enabled;
        changed.Raise();
    }
    void TriggerHaptics(game::HapticPattern type, bool force) override { requests.emplace_back(type, force); }

    bool enabled = true;
    engine::Event<> changed;
    std::vector<std::pair<game::HapticPattern, bool>> requests;
};

}  // namespace test

/*
 * Flips a flag and raises its event on toggle, while taps are logged whether or not the flag is
 * on.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/interfaces/ISfxService.h"

namespace test {

/// Remembers which taps were asked for, in order ("positive", "negative", "purchase").
class FakeSfxService : public game::ISfxService {
public:
    engine::Subscribable<>& OnSfxEnabledChanged() override { return changed; }
    bool IsSfxEnabled() const override { return enabled; }
    void ToggleSfxEnabled() override {
        enabled = !enabled;
        // Raised after the flip, so a subscriber that calls IsSfxEnabled() reads the new value.
        changed.Raise();
    }
    void PlayUiTapPositive() override { taps.push_back("positive"); }
    void PlayUiTapNegative() override { taps.push_back("negative"); }
    void PlayUiTapPurchase() override { taps.push_back("purchase"); }

    // Writing this directly raises nothing.
    bool enabled = true;
    std::vector<std::string> taps;
    engine::Event<> changed;
};

}  // namespace test

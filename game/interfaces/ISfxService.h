#pragma once

#include "engine/core/Event.h"
#include "game/interfaces/ISwitch.h"

namespace game {

/// Sound effects and their on/off switch.
class ISfxService : public ISwitch {
public:
    virtual ~ISfxService() = default;

    virtual engine::Subscribable<>& OnSfxEnabledChanged() = 0;

    virtual bool IsSfxEnabled() const = 0;

    virtual void ToggleSfxEnabled() = 0;
    virtual void PlayUiTapPositive() = 0;
    virtual void PlayUiTapNegative() = 0;
    virtual void PlayUiTapPurchase() = 0;

    // The effects' own names and the switch's speak of one state.
    engine::Subscribable<>& OnEnabledChanged() final { return OnSfxEnabledChanged(); }
    bool IsEnabled() const final { return IsSfxEnabled(); }
    void Toggle() final { ToggleSfxEnabled(); }
};

}  // namespace game

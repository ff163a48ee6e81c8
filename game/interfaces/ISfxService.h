#pragma once

#include "engine/core/Event.h"

namespace game {

/// Sound effects and their on/off switch.
class ISfxService {
public:
    virtual ~ISfxService() = default;

    virtual engine::Subscribable<>& OnSfxEnabledChanged() = 0;

    virtual bool IsSfxEnabled() const = 0;

    virtual void ToggleSfxEnabled() = 0;
    virtual void PlayUiTapPositive() = 0;
    virtual void PlayUiTapNegative() = 0;
    virtual void PlayUiTapPurchase() = 0;
};

}  // namespace game

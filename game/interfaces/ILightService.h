#pragma once

#include "engine/core/Event.h"

namespace game {

class LightTextView;
class LightView;

/// The traffic light over the track: its warning blinks, "STOP!" and "GO!".
class ILightService {
public:
    virtual ~ILightService() = default;

    virtual engine::Subscribable<>& OnTriggerRedLight() = 0;
    virtual engine::Subscribable<>& OnEndRedLight() = 0;
    virtual engine::Subscribable<>& OnStartBlinking() = 0;
    virtual engine::Subscribable<float>& OnBlinkLight() = 0;

    virtual bool isRedLight() const = 0;

    /// The last registration of each kind wins.
    virtual void Register(LightView& light) = 0;
    virtual void Register(LightTextView& text) = 0;
};

}  // namespace game

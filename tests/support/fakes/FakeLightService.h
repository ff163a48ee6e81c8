/*
 * Hands out its public event fields as the light's signals, so subscribers hear only what a test
 * raises on them.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/interfaces/ILightService.h"

namespace test {

/// A light whose events and red phase the test drives by hand.
class FakeLightService : public game::ILightService {
public:
    engine::Subscribable<>& OnTriggerRedLight() override { return triggerRed; }
    engine::Subscribable<>& OnEndRedLight() override { return endRed; }
    engine::Subscribable<>& OnStartBlinking() override { return startBlinking; }
    engine::Subscribable<float>& OnBlinkLight() override { return blink; }
    engine::Subscribable<int>& OnWarningDigit() override { return digit; }
    engine::Subscribable<>& OnGo() override { return go; }
    bool isRedLight() const override { return red; }
    // Views are dropped here, so no event reaches them through this class.
    void Register(game::LightView&) override {}
    void Register(game::LightTextView&) override {}

    // Independent of the events: raising triggerRed or endRed leaves it as it was, so set it too
    // when both matter.
    bool red = false;
    engine::Event<> triggerRed, endRed, startBlinking, go;
    engine::Event<int> digit;
    engine::Event<float> blink;
};

}  // namespace test

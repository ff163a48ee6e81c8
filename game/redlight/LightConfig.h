#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"
#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// The traffic light's colours and the timing of its red-light sequence.
struct LightConfig {
    /// Material id of the traffic-light model; its main colour is written every tick.
    std::string lightMat = "TrafficLight";
    /// Green light, "GO!" and one end of the warning blink.
    engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    /// The other end of the warning blink.
    engine::Color yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    /// Red light and "STOP!".
    engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    /// Per second: how fast the light approaches green or red when not blinking. [Limit: >= 0]
    float speed = 5.0f;
    /// Per second; one blink lasts 2 / blinkingSpeed seconds. [Limit: >= 0]
    float blinkingSpeed = 5.0f;
    /// Seconds of warning blink between passing the row and "STOP!". [Limit: 0..60]
    float waitAfterTriggeringGate = 2.0f;
    /// Seconds from "STOP!" to the red phase proper. [Limit: 0..60]
    float waitBeforeRedLight = 1.0f;
    /// Seconds of red phase, ending with "GO!". [Limit: 0..60]
    float redLightDuration = 3.0f;
    /// Seconds of a whole "STOP!"/"GO!" pop-up: a third growing, a third held, a third shrinking. [Limit:
    /// 0..60]
    float scaleDuration = 1.0f;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<LightConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(LightConfig, (),
                      (lightMat, green, yellow, red, speed, blinkingSpeed, waitAfterTriggeringGate,
                       waitBeforeRedLight, redLightDuration, scaleDuration))

}  // namespace game

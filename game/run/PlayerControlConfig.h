#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// How the finger and the hardware keys are read.
struct PlayerControlConfig {
    /// Keys whose press is reported, by their input-script names ("Escape", "A", "0", "F1"); a key listed
    /// twice is reported twice. Names keep the authored file readable and survive renumbering.
    std::vector<std::string> handledPhysicalButtons;
    bool useJoystick = true;
    /// Joystick radius in screen heights. [Limit: > 0]
    float joystickSize = 0.2f;
    /// Offsets below this, in screen heights, read as no deflection. [Limit: >=
    /// 0]
    float joystickDeadZone = 0.01f;
    bool useDrag = true;
    /// Multiplier of the drag delta.
    float dragAmplitude = 1.0f;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<PlayerControlConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(PlayerControlConfig, (),
                      (handledPhysicalButtons, useJoystick, joystickSize, joystickDeadZone, useDrag,
                       dragAmplitude))

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"
#include "game/shared/HapticPattern.h"

namespace game {

/// What each moment of a run sounds like (audio clip ids; empty plays nothing) and how it feels.
/// Vibrations of small, frequent moments are not forced, so they thin out when they come thick.
struct FeedbackConfig {
    std::string gateGrow;
    std::string gateShrink;
    std::string warningDigit;
    std::string stop;
    std::string go;
    std::string shot;
    std::string hit;
    std::string clashMeet;
    std::string clashEnd;

    HapticPattern gateHaptic = HapticPattern::LightImpact;
    HapticPattern warningDigitHaptic = HapticPattern::Selection;
    /// Forced: "STOP!" must be felt even right after a gate.
    HapticPattern stopHaptic = HapticPattern::Warning;
    HapticPattern goHaptic = HapticPattern::LightImpact;
    /// Only for a member of the player's own crowd.
    HapticPattern hitHaptic = HapticPattern::MediumImpact;
    HapticPattern clashMeetHaptic = HapticPattern::Selection;
    HapticPattern clashEndHaptic = HapticPattern::HeavyImpact;
    /// The fields that name assets, checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(FeedbackConfig, (),
                      (gateGrow, gateShrink, warningDigit, stop, go, shot, hit, clashMeet, clashEnd,
                       gateHaptic, warningDigitHaptic, stopHaptic, goHaptic, hitHaptic, clashMeetHaptic,
                       clashEndHaptic))

}  // namespace game

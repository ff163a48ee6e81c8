#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/FieldLimits.h"
#include "game/haptics/HapticEnvelope.h"
#include "game/shared/HapticPattern.h"

namespace game {

/// Which pattern each moment plays, how often unforced ones may come, and how each pattern rumbles.
struct HapticFeedbackConfig {
    /// After a vibration, requests without force are refused for this long, in seconds. [Limit: >= 0]
    float minimumHapticInterval = 0.1f;
    HapticPattern stageFinishedSuccess = HapticPattern::Selection;
    HapticPattern stageFinishedFailure = HapticPattern::Selection;
    HapticPattern uiButtonPressed = HapticPattern::Selection;
    /// One envelope per pattern, each of the seven exactly once.
    std::vector<HapticEnvelope> envelopes = DefaultEnvelopes();

    /// A light tap for selection, heavier pulses for impacts and results.
    static std::vector<HapticEnvelope> DefaultEnvelopes() {
        return {{HapticPattern::Selection, 0.3f, 0.02f},   {HapticPattern::Success, 0.7f, 0.12f},
                {HapticPattern::Warning, 0.8f, 0.16f},     {HapticPattern::Failure, 1.0f, 0.25f},
                {HapticPattern::LightImpact, 0.4f, 0.03f}, {HapticPattern::MediumImpact, 0.65f, 0.05f},
                {HapticPattern::HeavyImpact, 1.0f, 0.08f}};
    }
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<HapticFeedbackConfig> Limits();
};

BOOST_DESCRIBE_STRUCT(HapticFeedbackConfig, (),
                      (minimumHapticInterval, stageFinishedSuccess, stageFinishedFailure, uiButtonPressed,
                       envelopes))

}  // namespace game

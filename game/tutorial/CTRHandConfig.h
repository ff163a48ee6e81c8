#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"

namespace game {

/// The hand cursor that follows the finger, so that touches are visible on a recorded screen.
struct CTRHandConfig {
    /// Sprite id of the hand picture (content/icons/<id>.svg).
    std::string hand;
    /// Base scale of the cursor. [Limit: > 0]
    float scale = 1.0f;
    /// Degrees about the screen's normal.
    float angle = 30.0f;
    /// Opacity change per second. [Limit: >= 0]
    float fadeSpeed = 5.0f;
    /// Scale factor while pressed.
    float scaleAmount = 0.8f;
    /// Per second, for the press animation. [Limit: >= 0]
    float scaleSpeed = 3.0f;
    /// Draw the hand picture at all.
    bool showHand = false;
    /// Stay visible while the screen is not pressed.
    bool alwaysVisible = false;
    /// Shrink while pressed.
    bool playTapAnimation = true;
    /// With showHand: drawn on stage numbers below this one (1 = the first stage only, 0 = never by stage).
    /// [Limit: >= 0]
    int showBelowStage = 0;
    /// With showHand: drawn while a tutorial step is showing, whatever the stage.
    bool showWhileTutorial = false;
    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<CTRHandConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();
};

BOOST_DESCRIBE_STRUCT(CTRHandConfig, (),
                      (hand, scale, angle, fadeSpeed, scaleAmount, scaleSpeed, showHand, alwaysVisible,
                       playTapAnimation, showBelowStage, showWhileTutorial))

}  // namespace game

#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "game/tutorial/TutorialTrigger.h"

namespace game {

/// One authored tutorial step: a window and/or a pop-up shown some seconds after a moment of its stage
/// (its start unless the step names another).
struct TutorialStateConfig {
    /// The step's name, for authors and the trace; the game never reads it.
    std::string id;
    /// Stage number (from 0) whose start makes the step pending. [Limit: >= 0]
    int stageId = 0;
    /// Seconds from the step's trigger; for a later step of a chain with the same trigger, still counted
    /// from that trigger. [Limit: >= 0]
    float startDelay = 0.0f;
    /// The moment the delay counts from.
    TutorialTrigger startTrigger = TutorialTrigger::StageStart;
    /// With `GateRowInView`: the row, counted from 0 along the track, whose coming into view triggers.
    /// [Limit: >= 0]
    int gateRow = 0;
    /// Holds the game's time scale at 0 until the player taps the finish button.
    bool pauseGame = true;
    /// Kept for authors; the window's own backdrop is what blocks taps.
    bool blockInput = true;
    bool showWindow = false;
    /// Shown exactly as authored, not through the translation table.
    std::string windowTitle;
    std::string windowBody;
    /// Sprite id of the window's picture (content/icons/<id>.svg).
    std::string windowImage;
    bool showPopUp = false;
    std::string popUpText;

    bool operator==(const TutorialStateConfig&) const = default;
};

BOOST_DESCRIBE_STRUCT(TutorialStateConfig, (),
                      (id, stageId, startDelay, startTrigger, gateRow, pauseGame, blockInput, showWindow,
                       windowTitle, windowBody, windowImage, showPopUp, popUpText))

}  // namespace game

#pragma once

#include "engine/core/Event.h"

namespace game {

class TutorialPopUp;
class TutorialWindow;
struct TutorialStateConfig;

/// Authored hints shown at given stages, pausing the game when a step asks for it.
class ITutorialService {
public:
    virtual ~ITutorialService() = default;

    /// A step came on screen: its index in the authored list and the step.
    virtual engine::Subscribable<int, const TutorialStateConfig&>& OnTutorialShown() = 0;
    /// A shown step went: by the finish button, or because its stage ended or its window went away.
    virtual engine::Subscribable<int, const TutorialStateConfig&>& OnTutorialEnded() = 0;

    /// A step is on screen (it may or may not pause the game).
    virtual bool IsTutorialShowing() const = 0;

    /// The last registration of each kind wins.
    virtual void RegisterPopUp(TutorialPopUp& popup) = 0;
    virtual void RegisterWindow(TutorialWindow& window) = 0;
    /// Ends the step on screen; does nothing while none is showing (a pending step is not skipped).
    virtual void EndTutorial() = 0;
};

}  // namespace game

#pragma once

namespace game {

class TutorialPopUp;
class TutorialWindow;

/// Authored hints shown at given stages, pausing the game when a step asks for it.
class ITutorialService {
public:
    virtual ~ITutorialService() = default;

    /// The last registration of each kind wins.
    virtual void RegisterPopUp(TutorialPopUp& popup) = 0;
    virtual void RegisterWindow(TutorialWindow& window) = 0;
    virtual void EndTutorial() = 0;
};

}  // namespace game

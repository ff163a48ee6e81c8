#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/ITutorialService.h"

namespace engine {
class ContainerAccess;
class Time;
}  // namespace engine

namespace game {

class IClashingService;
class IGateService;
class ILightService;
class IMovementService;
class IPlayerLoop;
class IStagesService;
struct StageConfig;
struct TutorialConfig;
struct TutorialStateConfig;

/// Makes the first authored step of a started stage pending, shows it when its delay has run out in
/// scaled time after its trigger (the stage's start, the first warning of the light, or a gate row coming
/// into view), pauses the game when the step asks, and chains to the next step of the same stage when
/// the player ends it. A stage that ends or spawns takes its steps with it, so the game is never left
/// paused behind a window that is gone; once the crowds clash no step of the stage shows any more, as
/// nothing it could teach is left to do.
class TutorialService final : public ITutorialService {
public:
    ~TutorialService() override;

    engine::Subscribable<int, const TutorialStateConfig&>& OnTutorialShown() override { return _onShown; }
    engine::Subscribable<int, const TutorialStateConfig&>& OnTutorialEnded() override { return _onEnded; }
    bool IsTutorialShowing() const override;

    void RegisterPopUp(TutorialPopUp& popup) override;
    void RegisterWindow(TutorialWindow& window) override;
    void EndTutorial() override;

    /// The step pending or showing, or null.
    const TutorialStateConfig* CurrentTutorial() const;
    int CurrentTutorialIndex() const { return _currentTutorialIndex; }
    bool IsTutorialPending() const { return _tutorialPending; }
    /// Scaled seconds left before the pending step shows, once its trigger has come.
    float TutorialDelay() const { return _tutorialDelay; }
    /// The pending step still waits for its trigger.
    bool IsWaitingForTrigger() const { return _tutorialPending && _waitingForTrigger; }

private:
    friend class engine::ContainerAccess;

    void Construct(const TutorialConfig& config, IStagesService& stagesService, IPlayerLoop& playerLoop,
                   engine::Time& time, ILightService& lightService, IGateService& gateService,
                   IMovementService& movementService, IClashingService& clashingService);

    void CheckTutorialForLevel(int stageId);
    void HandleTutorialDelay();
    void ShowTutorial();
    void CheckForNextTutorial(int endedIndex);
    /// Makes step `index` pending: counting its delay at once when its trigger has come (or, chained
    /// behind a step of the same trigger, the difference of their delays), else waiting for it.
    void MakePending(int index, const TutorialStateConfig* chainedBehind);
    /// Stage time (scaled seconds since the start) at which the step's trigger came; none yet.
    std::optional<float> TriggerTime(const TutorialStateConfig& step) const;
    void FindRows();
    void WatchTriggers();
    void OnStartBlinking();
    void OnStartedClashing();
    /// Takes the step off the screen: closes what it showed and gives the game its time back.
    void CloseCurrent();
    void DropSteps();
    void OnStageSpawned(int stageId, const StageConfig& stage);
    void OnStageFinished(int stageId, bool success);
    bool ShownSurfaceIsOpen() const;

    const TutorialConfig* _config = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Time* _time = nullptr;
    IGateService* _gateService = nullptr;
    IMovementService* _movementService = nullptr;
    engine::Ref<TutorialPopUp> _popUp;
    engine::Ref<TutorialWindow> _window;
    int _currentTutorialIndex = -1;
    bool _hasCurrent = false;
    bool _tutorialPending = false;
    float _tutorialDelay = 0.0f;
    bool _waitingForTrigger = false;
    // What has happened on the stage being played, in scaled seconds since its start.
    bool _stagePlaying = false;
    float _stageTime = 0.0f;
    std::optional<float> _warningAt;
    /// The z of every gate row along the track, and when each came into view.
    std::vector<float> _rowZs;
    std::vector<std::optional<float>> _rowSeenAt;
    // What the showing step really put on screen and whether it really paused, which may be less than
    // it asked for when a surface is not registered.
    bool _shownWindow = false;
    bool _shownPopUp = false;
    bool _paused = false;
    engine::Event<int, const TutorialStateConfig&> _onShown;
    engine::Event<int, const TutorialStateConfig&> _onEnded;
};

}  // namespace game

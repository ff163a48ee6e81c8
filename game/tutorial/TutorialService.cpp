/*
 * Runs a stage's tutorial steps as a small state machine: a step is pending (waiting for its
 * trigger, then counting its delay), then showing, then ended. A stage start picks the first
 * matching step and the per-frame tick moves it on. EndTutorial, called by the finish button or by
 * the tick when the surface is gone, closes the step and makes its neighbour in the list pending
 * if that belongs to the same stage. Stage time and the recorded trigger moments outlive a single
 * step, so a trigger that came early still counts for a later one.
 */
#include "game/tutorial/TutorialService.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialPopUp.h"
#include "game/tutorial/TutorialWindow.h"

namespace game {

TutorialService::~TutorialService() {
    // A game scene that goes while a step pauses must not leave the engine's clock held.
    if (_time != nullptr)
        _time->Release(this);
}

void TutorialService::Construct(const TutorialConfig& config, IStagesService& stagesService,
                                IPlayerLoop& playerLoop, engine::Time& time, ILightService& lightService,
                                IGateService& gateService, IMovementService& movementService,
                                IClashingService& clashingService) {
    _config = &config;
    _stagesService = &stagesService;
    _time = &time;
    _gateService = &gateService;
    _movementService = &movementService;
    lightService.OnStartBlinking().Subscribe(this, &TutorialService::OnStartBlinking);
    clashingService.OnStartedClashing().Subscribe(this, &TutorialService::OnStartedClashing);
    stagesService.OnStageStarted().Subscribe(this, &TutorialService::CheckTutorialForLevel);
    stagesService.OnStageSpawned().Subscribe(this, &TutorialService::OnStageSpawned);
    stagesService.OnStageFinished().Subscribe(this, &TutorialService::OnStageFinished);
    playerLoop.OnUpdateTick().Subscribe(this, &TutorialService::HandleTutorialDelay);
}

const TutorialStateConfig* TutorialService::CurrentTutorial() const {
    // An index rather than a pointer: the record editor may change the list while the game runs.
    if (!_hasCurrent || _currentTutorialIndex < 0 ||
        _currentTutorialIndex >= static_cast<int>(_config->states.size()))
        return nullptr;
    return &_config->states[static_cast<std::size_t>(_currentTutorialIndex)];
}

// _hasCurrent is set both while a step waits and while it is on screen; the pending flag tells the
// two apart.
bool TutorialService::IsTutorialShowing() const {
    return CurrentTutorial() != nullptr && !_tutorialPending;
}

void TutorialService::RegisterPopUp(TutorialPopUp& popup) {
    _popUp = engine::Ref<TutorialPopUp>(popup);
}

void TutorialService::RegisterWindow(TutorialWindow& window) {
    _window = engine::Ref<TutorialWindow>(window);
}

void TutorialService::CheckTutorialForLevel(int stageId) {
    // A stage started again under a step still on screen would otherwise leave that step's pause with
    // no step left to end it.
    DropSteps();
    _stagePlaying = true;
    _stageTime = 0.0f;
    _warningAt.reset();
    // The rows must be read before the first look at them. Rows already in sight are then stamped
    // with time 0, and MakePending below finds those stamps.
    FindRows();
    WatchTriggers();
    const auto& states = _config->states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].stageId != stageId)
            continue;
        // Only the first match is taken; the steps behind it are reached by chaining as each one
        // ends.
        MakePending(static_cast<int>(i), nullptr);
        return;
    }
}

void TutorialService::MakePending(int index, const TutorialStateConfig* chainedBehind) {
    const TutorialStateConfig& step = _config->states[static_cast<std::size_t>(index)];
    _currentTutorialIndex = index;
    _hasCurrent = true;
    _tutorialPending = true;
    _waitingForTrigger = false;
    // The row is compared only for GateRowInView, as it has no meaning for the other triggers.
    const bool sameTrigger =
        chainedBehind != nullptr && chainedBehind->startTrigger == step.startTrigger &&
        (step.startTrigger != TutorialTrigger::GateRowInView || chainedBehind->gateRow == step.gateRow);
    if (sameTrigger) {
        // The step before has already waited out its own delay, so only the difference is left:
        // with delays of 2 and 5 this step shows 3 scaled seconds after the other ends. A
        // difference of 0 or less shows it at the next tick.
        _tutorialDelay = step.startDelay - chainedBehind->startDelay;
        return;
    }
    if (const std::optional<float> at = TriggerTime(step)) {
        // The trigger has already come, so the time since then is taken off: a delay of 4 with the
        // trigger at 10 and the stage time at 12 leaves 2.
        _tutorialDelay = step.startDelay - (_stageTime - *at);
        return;
    }
    _waitingForTrigger = true;
    // Until the trigger comes this is only what TutorialDelay reports; the tick then works the
    // delay out afresh.
    _tutorialDelay = step.startDelay;
}

std::optional<float> TutorialService::TriggerTime(const TutorialStateConfig& step) const {
    switch (step.startTrigger) {
        case TutorialTrigger::StageStart:
            return 0.0f;
        case TutorialTrigger::FirstWarning:
            return _warningAt;
        case TutorialTrigger::GateRowInView:
            // A row the stage does not have yields no time, so its step goes on waiting until the
            // stage's steps are dropped.
            if (step.gateRow >= 0 && step.gateRow < static_cast<int>(_rowSeenAt.size()))
                return _rowSeenAt[static_cast<std::size_t>(step.gateRow)];
            return std::nullopt;
    }
    return std::nullopt;
}

void TutorialService::FindRows() {
    // A stage's rows stand still once it is laid out, so they are read once per start.
    _rowZs.clear();
    for (int row = 0; row < _gateService->RowCount(); ++row)
        _rowZs.push_back(_gateService->RowZ(row));
    // One slot for each entry of _rowZs; WatchTriggers uses the same index for both lists.
    _rowSeenAt.assign(_rowZs.size(), std::nullopt);
}

void TutorialService::WatchTriggers() {
    if (!_stagePlaying)
        return;
    // With the mover at z 30 and a view distance of 12, rows at z 42 or less count as in view.
    // Only the first sighting is stamped, because delays are counted from it.
    const float sight = _movementService->MoverPosition().z + _config->gateRowViewDistance;
    for (std::size_t row = 0; row < _rowZs.size(); ++row)
        if (!_rowSeenAt[row] && _rowZs[row] <= sight)
            _rowSeenAt[row] = _stageTime;
}

void TutorialService::OnStartBlinking() {
    // Later blinks must not move the moment that delays are counted from.
    if (_stagePlaying && !_warningAt)
        _warningAt = _stageTime;
}

void TutorialService::OnStartedClashing() {
    // The run is over: a hint about the light or the gates would only stand in the way of the result.
    _stagePlaying = false;
    DropSteps();
}

void TutorialService::HandleTutorialDelay() {
    if (_stagePlaying) {
        // Stage time moves on before the triggers are looked at, so a row first seen in this tick
        // carries the same time the delay below is measured with.
        _stageTime += _time->DeltaTime();
        WatchTriggers();
    }
    if (IsTutorialShowing() && !ShownSurfaceIsOpen()) {
        // Closed or destroyed by something other than its finish button: the step is over all the same.
        engine::log::Info(
            "TutorialService: the window of step \"{}\" went without its finish button; the "
            "step ends",
            CurrentTutorial()->id);
        // This may make the next step pending. Returning here leaves it for the next tick, so this
        // frame's time is not taken off its delay.
        EndTutorial();
        return;
    }
    if (!_tutorialPending)
        return;
    const TutorialStateConfig* step = CurrentTutorial();
    // The list has become shorter than the pending index. The step is given up without an ended
    // event, as it was never shown.
    if (step == nullptr) {
        _tutorialPending = false;
        _hasCurrent = false;
        return;
    }
    if (_waitingForTrigger) {
        const std::optional<float> at = TriggerTime(*step);
        if (!at)
            return;
        // The trigger came this frame or, for a row, while another step held the screen.
        _waitingForTrigger = false;
        // Counted from the stamped moment, not from now: a delay of 3 for a row seen at 20 and
        // noticed at 21 leaves 2. This frame is already part of _stageTime, so the branch returns
        // before the subtraction further down.
        _tutorialDelay = step->startDelay - (_stageTime - *at);
        if (_tutorialDelay > 0.0f)
            return;
        _tutorialPending = false;
        ShowTutorial();
        return;
    }
    _tutorialDelay -= _time->DeltaTime();
    if (_tutorialDelay > 0.0f)
        return;
    // Cleared before the call, not after it: listeners to the shown event then find the step
    // showing, and a skipped step can make the next one pending without that flag being wiped.
    _tutorialPending = false;
    ShowTutorial();
}

void TutorialService::ShowTutorial() {
    // Needs a valid current step; the tick has just checked it.
    const TutorialStateConfig& step = *CurrentTutorial();
    _shownWindow = false;
    _shownPopUp = false;
    _paused = false;
    if (step.showWindow) {
        if (TutorialWindow* window = _window.Get()) {
            window->Show(step.windowTitle, step.windowBody, step.windowImage);
            _shownWindow = true;
        } else {
            engine::log::Warning(
                "TutorialService: step \"{}\" asks for the tutorial window, but none is "
                "registered; its window is left out",
                step.id);
        }
    }
    if (step.showPopUp) {
        if (TutorialPopUp* popUp = _popUp.Get()) {
            popUp->Show(step.popUpText);
            _shownPopUp = true;
        } else {
            engine::log::Warning(
                "TutorialService: step \"{}\" asks for the tutorial pop-up, but none is "
                "registered; its pop-up is left out",
                step.id);
        }
    }
    if (!_shownWindow && !_shownPopUp) {
        // Pausing with nothing on screen to tap would stop the game for good.
        engine::log::Warning(
            "TutorialService: step \"{}\" has nothing to show; it is skipped without pausing", step.id);
        // A skipped step raises neither event. The next one is only made pending here and not
        // shown, so a run of such steps is worked off at most one per tick, without recursion.
        const int index = _currentTutorialIndex;
        _hasCurrent = false;
        CheckForNextTutorial(index);
        return;
    }
    if (step.pauseGame) {
        _time->Hold(this);
        _paused = true;
    }
    // Raised last, so listeners find the surfaces open and the pause in force.
    _onShown.Raise(_currentTutorialIndex, step);
}

void TutorialService::EndTutorial() {
    if (!IsTutorialShowing())
        return;
    // Both are taken before CloseCurrent, after which CurrentTutorial returns null while the event
    // and the chaining still need them.
    const int index = _currentTutorialIndex;
    const TutorialStateConfig& step = *CurrentTutorial();
    CloseCurrent();
    _onEnded.Raise(index, step);
    CheckForNextTutorial(index);
}

void TutorialService::CheckForNextTutorial(int endedIndex) {
    const auto& states = _config->states;
    // For steps of stages 0, 0 and 1, ending index 0 makes index 1 pending, and ending index 1
    // stops the chain.
    const std::size_t next = static_cast<std::size_t>(endedIndex) + 1;
    if (endedIndex < 0 || next >= states.size())
        return;
    const TutorialStateConfig& ended = states[next - 1];
    if (states[next].stageId != ended.stageId)
        return;
    MakePending(static_cast<int>(next), &ended);
}

// Goes by the flags ShowTutorial set and not by the step's settings, so it undoes only what was
// really done.
void TutorialService::CloseCurrent() {
    if (_shownWindow)
        if (TutorialWindow* window = _window.Get())
            window->Close();
    if (_shownPopUp)
        if (TutorialPopUp* popUp = _popUp.Get())
            popUp->Close();
    if (_paused)
        _time->Release(this);
    _shownWindow = false;
    _shownPopUp = false;
    _paused = false;
    _hasCurrent = false;
}

// Unlike EndTutorial this does not chain. A showing step still raises the ended event; a pending
// one goes silently.
void TutorialService::DropSteps() {
    if (IsTutorialShowing()) {
        const int index = _currentTutorialIndex;
        const TutorialStateConfig& step = *CurrentTutorial();
        CloseCurrent();
        _onEnded.Raise(index, step);
    }
    _hasCurrent = false;
    _tutorialPending = false;
    _waitingForTrigger = false;
    _tutorialDelay = 0.0f;
}

// Stage time and the watch for triggers stand still from here until a stage starts.
void TutorialService::OnStageSpawned(int /*stageId*/, const StageConfig& /*stage*/) {
    _stagePlaying = false;
    DropSteps();
}

void TutorialService::OnStageFinished(int /*stageId*/, bool /*success*/) {
    _stagePlaying = false;
    DropSteps();
}

// One open surface is enough: a step that showed both window and pop-up goes on until both are
// closed.
bool TutorialService::ShownSurfaceIsOpen() const {
    const TutorialWindow* window = _window.Get();
    const TutorialPopUp* popUp = _popUp.Get();
    return (_shownWindow && window != nullptr && window->IsOpened()) ||
           (_shownPopUp && popUp != nullptr && popUp->IsOpened());
}

}  // namespace game

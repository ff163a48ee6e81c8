/*
 * Turns stage results, button clicks and direct calls into vibration requests that all meet in
 * TriggerHaptics. There the pause, the player's switch and the interval timer are tested in turn,
 * and a request that passes looks up its pattern's envelope and restarts the timer. Every request,
 * refused or not, ends in an event with its outcome. The update tick runs the timer down, and the
 * publisher's music event sets the pause.
 */
#include "game/haptics/HapticFeedbackService.h"

#include <algorithm>

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "game/haptics/HapticFeedbackButton.h"
#include "game/haptics/HapticFeedbackConfig.h"
#include "game/haptics/HapticsPrefsStrings.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IStagesService.h"
#include "publisherkit/MoxCore.h"

namespace game {

void HapticFeedbackService::Construct(const HapticFeedbackConfig& config, IStagesService& stagesService,
                                      IPlayerLoop& playerLoop, engine::Prefs& prefs, engine::Haptics& haptics,
                                      const engine::Time& time) {
    _config = &config;
    _stagesService = &stagesService;
    _prefs = &prefs;
    _haptics = &haptics;
    _time = &time;
    _currentlyActive = prefs.GetInt(HapticsPrefsStrings::HAPTICS_ENABLED, haptics.IsSupported() ? 1 : 0) == 1;
    _connections.Add(
        HapticFeedbackButton::RequestHapticFeedback().Connect(this, &HapticFeedbackService::OnButtonPressed));
    _connections.Add(stagesService.OnStageFinished().Connect(this, &HapticFeedbackService::OnStageFinished));
    _connections.Add(publisherkit::MoxCore::PauseGameMusicEvent().Connect(
        this, &HapticFeedbackService::OnPauseMusicRequested));
    _connections.Add(playerLoop.OnUpdateTick().Connect(this, &HapticFeedbackService::OnUpdateTick));
}

void HapticFeedbackService::OnUpdateTick() {
    // Runs on below zero, since only its sign is tested. With an interval of 0.1 and frames of
    // 0.016 s, six ticks leave 0.004 and still refuse; the seventh lets an unforced request
    // through.
    _hapticTimer -= _time->DeltaTime();
}

void HapticFeedbackService::TriggerHaptics(HapticPattern type, bool force) {
    HapticOutcome outcome = HapticOutcome::Played;
    // The first obstacle found is the one reported: paused and switched off together give Paused.
    // Force lifts the interval alone, so the first two tests still refuse a forced request.
    if (_hapticsPaused)
        outcome = HapticOutcome::Paused;
    else if (!_currentlyActive)
        outcome = HapticOutcome::SwitchedOff;
    else if (_hapticTimer > 0.0f && !force)
        outcome = HapticOutcome::TooSoon;
    if (outcome == HapticOutcome::Played) {
        if (const HapticEnvelope* envelope = EnvelopeOf(type))
            _haptics->Play(envelope->strength, envelope->seconds);
        // A forced request ignores the interval but still restarts it.
        _hapticTimer = _config->minimumHapticInterval;
    }
    _onRequested.Raise(type, force, outcome);
}

const HapticEnvelope* HapticFeedbackService::EnvelopeOf(HapticPattern pattern) const {
    const auto& envelopes = _config->envelopes;
    auto it = std::find_if(envelopes.begin(), envelopes.end(),
                           [pattern](const HapticEnvelope& e) { return e.pattern == pattern; });
    if (it != envelopes.end())
        return &*it;
    // Content loading refuses such a record; only a hand-made one gets here.
    engine::log::Warning("haptics: no envelope for the pattern {}; nothing vibrates",
                         boost::describe::enum_to_string(pattern, "(unknown)"));
    return nullptr;
}

void HapticFeedbackService::OnStageFinished(int /*stageId*/, bool success) {
    // Forced, so the interval after a button's tap cannot swallow the stage's result.
    TriggerHaptics(success ? _config->stageFinishedSuccess : _config->stageFinishedFailure, true);
}

void HapticFeedbackService::OnButtonPressed() {
    TriggerHaptics(_config->uiButtonPressed, true);
}

void HapticFeedbackService::Toggle() {
    _currentlyActive = !_currentlyActive;
    _prefs->SetInt(HapticsPrefsStrings::HAPTICS_ENABLED, _currentlyActive ? 1 : 0);
    // Carries no value: a listener reads IsEnabled, so the flag has to change first.
    _onEnabledChanged.Raise();
}

void HapticFeedbackService::OnPauseMusicRequested(bool shouldPause) {
    // Requests made during the pause are dropped, not held for later, and the stored switch is
    // untouched.
    _hapticsPaused = shouldPause;
}

}  // namespace game

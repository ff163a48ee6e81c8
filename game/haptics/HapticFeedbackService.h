#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "game/haptics/HapticOutcome.h"
#include "game/interfaces/IHapticFeedbackService.h"

namespace engine {
class ContainerAccess;
class Haptics;
class Prefs;
class Time;
}  // namespace engine

namespace game {

class IPlayerLoop;
class IStagesService;
struct HapticEnvelope;
struct HapticFeedbackConfig;

/// Vibrates for stage results and haptic buttons, with the player's switch (which it alone keeps and
/// stores), the publisher's pause and a minimum interval that only forced requests pass.
class HapticFeedbackService final : public IHapticFeedbackService {
public:
    void TriggerHaptics(HapticPattern type, bool force) override;
    engine::Subscribable<>& OnEnabledChanged() override { return _onEnabledChanged; }
    bool IsEnabled() const override { return _currentlyActive; }
    void Toggle() override;

    /// Raised for every request with what became of it (the trace writes it).
    engine::Subscribable<HapticPattern, bool, HapticOutcome>& OnHapticsRequested() { return _onRequested; }
    bool IsPaused() const { return _hapticsPaused; }

private:
    friend class engine::ContainerAccess;

    void Construct(const HapticFeedbackConfig& config, IStagesService& stagesService, IPlayerLoop& playerLoop,
                   engine::Prefs& prefs, engine::Haptics& haptics, const engine::Time& time);

    void OnUpdateTick();
    void OnStageFinished(int stageId, bool success);
    void OnButtonPressed();
    void OnPauseMusicRequested(bool shouldPause);
    const HapticEnvelope* EnvelopeOf(HapticPattern pattern) const;

    const HapticFeedbackConfig* _config = nullptr;
    IStagesService* _stagesService = nullptr;
    float _hapticTimer = 0.0f;
    bool _currentlyActive = false;
    bool _hapticsPaused = false;

    engine::Prefs* _prefs = nullptr;
    engine::Haptics* _haptics = nullptr;
    const engine::Time* _time = nullptr;
    engine::Event<HapticPattern, bool, HapticOutcome> _onRequested;
    engine::Event<> _onEnabledChanged;
    // The button events and the publisher's pause are class-wide and outlive the game scene.
    engine::Connections _connections;
};

}  // namespace game

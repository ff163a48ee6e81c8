/*
 * Turns events of a run into sound and vibration. Construct loads the clips once, then subscribes
 * to the gate, light, sniper and clash services; from there each handler hands a loaded clip to
 * the effects service and a pattern from the config to the haptics service. The handlers share the
 * clips and pointers that Construct sets, so none may run before it. The last argument of
 * TriggerHaptics says whether the vibration is forced.
 */
#include "game/audio/FeedbackService.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "game/audio/AudioClips.h"
#include "game/audio/FeedbackConfig.h"
#include "game/audio/SfxService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IHapticFeedbackService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/ISniperService.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/GateDefinition.h"

namespace game {

// Shared ownership keeps the loaded clips at hand between events; a field whose id is empty stays
// null.
struct FeedbackService::Clips {
    std::shared_ptr<engine::AudioClip> gateGrow, gateShrink, warningDigit, stop, go, shot, hit, clashMeet,
        clashEnd;
};

// Defined here, where Clips is complete: the unique_ptr to it could not be destroyed from the
// header's forward declaration.
FeedbackService::FeedbackService() = default;
FeedbackService::~FeedbackService() = default;

bool FeedbackService::Grows(const GateDefinition& def) {
    // Any other gate type counts as shrinking, so a new type that grows the crowd must be added
    // here.
    return def.type == GateType::Add || def.type == GateType::Multiply;
}

void FeedbackService::Construct(const FeedbackConfig& config, SfxService& sfxService,
                                IHapticFeedbackService& hapticsService, IGateService& gateService,
                                ILightService& lightService, ISniperService& sniperService,
                                IClashingService& clashingService, IPlayerService& playerService,
                                engine::Assets& assets, engine::Audio& audio) {
    // Kept by address, so the config and services must outlive this object. Patterns are read from
    // the config at each event, while clip ids are read only here.
    _config = &config;
    _sfxService = &sfxService;
    _hapticsService = &hapticsService;
    _playerService = &playerService;
    auto load = [&](const std::string& id, const char* field) {
        // The temporary string lives until LoadClip returns, long enough for its c_str().
        return LoadClip(assets, audio, id, (std::string("feedback: field \"") + field + "\"").c_str());
    };
    // Filled by position: the order must match the declaration in Clips, or moments swap sounds
    // without a compile error.
    _clips = std::make_unique<Clips>(
        Clips{load(config.gateGrow, "gateGrow"), load(config.gateShrink, "gateShrink"),
              load(config.warningDigit, "warningDigit"), load(config.stop, "stop"), load(config.go, "go"),
              load(config.shot, "shot"), load(config.hit, "hit"), load(config.clashMeet, "clashMeet"),
              load(config.clashEnd, "clashEnd")});

    // Connected last, so a handler finds the clips and pointers already set.
    _connections.Add(gateService.OnGateTriggered().Connect(this, &FeedbackService::OnGateTriggered));
    _connections.Add(lightService.OnWarningDigit().Connect(this, &FeedbackService::OnWarningDigit));
    _connections.Add(lightService.OnTriggerRedLight().Connect(this, &FeedbackService::OnStop));
    _connections.Add(lightService.OnGo().Connect(this, &FeedbackService::OnGo));
    _connections.Add(sniperService.OnSniperKill().Connect(this, &FeedbackService::OnSniperKill));
    _connections.Add(clashingService.OnPairMet().Connect(this, &FeedbackService::OnPairMet));
    _connections.Add(clashingService.OnClashEnded().Connect(this, &FeedbackService::OnClashEnded));
}

void FeedbackService::OnGateTriggered(const GateDefinition& def) {
    // Growing and shrinking gates differ only in sound; both share one vibration.
    _sfxService->PlayEffect(Grows(def) ? _clips->gateGrow : _clips->gateShrink);
    _hapticsService->TriggerHaptics(_config->gateHaptic, false);
}

void FeedbackService::OnWarningDigit(int digit) {
    // 0 is "STOP!", which has a voice of its own.
    if (digit <= 0)
        return;
    _sfxService->PlayEffect(_clips->warningDigit);
    _hapticsService->TriggerHaptics(_config->warningDigitHaptic, false);
}

void FeedbackService::OnStop() {
    _sfxService->PlayEffect(_clips->stop);
    _hapticsService->TriggerHaptics(_config->stopHaptic, true);
}

void FeedbackService::OnGo() {
    _sfxService->PlayEffect(_clips->go);
    _hapticsService->TriggerHaptics(_config->goHaptic, true);
}

void FeedbackService::OnSniperKill(CharacterView* member) {
    _sfxService->PlayEffect(_clips->shot);
    _sfxService->PlayEffect(_clips->hit);
    // Both sounds play for any kill, even with a null member; only the vibration depends on whose
    // member it was.
    if (member != nullptr && _playerService->Characters().Contains(member))
        _hapticsService->TriggerHaptics(_config->hitHaptic, false);
}

void FeedbackService::OnPairMet() {
    _sfxService->PlayEffect(_clips->clashMeet);
    _hapticsService->TriggerHaptics(_config->clashMeetHaptic, false);
}

void FeedbackService::OnClashEnded() {
    _sfxService->PlayEffect(_clips->clashEnd);
    _hapticsService->TriggerHaptics(_config->clashEndHaptic, true);
}

}  // namespace game

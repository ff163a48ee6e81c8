#pragma once

#include <memory>

#include "engine/core/Connections.h"
#include "game/shared/HapticPattern.h"

namespace engine {
class Assets;
class Audio;
class AudioClip;
class ContainerAccess;
}  // namespace engine

namespace game {

class CharacterView;
class IClashingService;
class IGateService;
class IHapticFeedbackService;
class ILightService;
class IPlayerService;
class ISniperService;
class SfxService;
struct FeedbackConfig;
struct GateDefinition;

/// Gives every moment of a run its sound and, where it fits, a light vibration: a gate that grows or
/// shrinks the crowd, each digit of the warning, "STOP!", each shot and its hit, "GO!", each pair that
/// meets in the clash and the clash's end. The effects play on the effects source, so its switch and the
/// trace cover them; the vibrations go through the haptics service and its switch.
class FeedbackService final {
public:
    FeedbackService();
    ~FeedbackService();

    /// True for a gate that leaves the crowd larger or as large: adding and multiplying.
    static bool Grows(const GateDefinition& def);

private:
    friend class engine::ContainerAccess;

    void Construct(const FeedbackConfig& config, SfxService& sfxService,
                   IHapticFeedbackService& hapticsService, IGateService& gateService,
                   ILightService& lightService, ISniperService& sniperService,
                   IClashingService& clashingService, IPlayerService& playerService, engine::Assets& assets,
                   engine::Audio& audio);

    void OnGateTriggered(const GateDefinition& def);
    void OnWarningDigit(int digit);
    void OnStop();
    void OnGo();
    void OnSniperKill(CharacterView* member);
    void OnPairMet();
    void OnClashEnded();

    const FeedbackConfig* _config = nullptr;
    SfxService* _sfxService = nullptr;
    IHapticFeedbackService* _hapticsService = nullptr;
    IPlayerService* _playerService = nullptr;
    struct Clips;
    std::unique_ptr<Clips> _clips;
    engine::Connections _connections;
};

}  // namespace game

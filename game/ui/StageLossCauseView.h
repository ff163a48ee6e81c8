#pragma once

#include <string>

#include "engine/core/Connections.h"
#include "engine/core/Math.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "game/interfaces/IAnnouncementsService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"

namespace game {

struct StageConfig;

/// Says why: "Crowd wiped!" the moment the crowd dies out, and on the loss screen what lost the stage,
/// both through the announcements and in the player's language.
class StageLossCauseView final : public engine::Component, public engine::Injected<StageLossCauseView> {
public:
    enum class Cause { None, ShotAtRedLight, CrowdRanOut, RivalBigger };

    /// Where the words stand, in fractions of the screen from the bottom-left: over the track, and on the
    /// result panel between its ribbon and its picture, clear of the buttons below.
    static constexpr engine::Vec2 kWipedAt{0.5f, 0.62f};
    static constexpr engine::Vec2 kCauseAt{0.5f, 0.74f};
    static constexpr engine::Color kWipedColor{1.0f, 0.3f, 0.25f, 1.0f};
    static constexpr engine::Color kCauseColor{0.72f, 0.14f, 0.14f, 1.0f};

    Cause LastCause() const { return _cause; }
    /// The words for the cause, translated; empty for none.
    std::string CauseText() const;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService, IPlayerService& playerService,
                   IClashingService& clashingService, ILightService& lightService,
                   IAnnouncementsService& announcementsService, ITranslationService& translationService);
    void OnStageSpawned(int id, const StageConfig& stage);
    void OnCrowdWiped();
    void OnClashBegan(int player, int rival, int pairs);
    void OnStageFinished(int id, bool success);

    IAnnouncementsService* _announcements = nullptr;
    ITranslationService* _translation = nullptr;
    Cause _cause = Cause::None;
    /// From "STOP!" until the light's end: the snipers' time.
    bool _shooting = false;
    int _player = 0;
    int _rival = 0;
    engine::Connections _connections;
};

}  // namespace game

#pragma once

#include "engine/core/Connections.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class ContainerAccess;
class GameObject;
class TextLabel;
}  // namespace engine

namespace game {

class CrowdMap;
struct StageConfig;

/// "200 vs 189" over the clash: both crowds' sizes when they meet, each in its crowd's colour, counting
/// down as their members fall. Shown from the meeting until the stage ends; it only reads the crowds.
class ClashBannerView : public engine::Component, public engine::Injected<ClashBannerView> {
public:
    /// The banner's visible part, switched on for the clash.
    engine::GameObject* plate = nullptr;
    /// Seconds the banner takes to spring up to its size when the crowds meet. [Limit: >= 0]
    float popSeconds = 0.3f;
    engine::TextLabel* playerText = nullptr;
    engine::TextLabel* rivalText = nullptr;

    bool IsShown() const { return _shown; }
    int PlayerCount() const { return _player; }
    int RivalCount() const { return _rival; }

private:
    friend class engine::ContainerAccess;

    void Construct(IClashingService& clashingService, ICharacterService& characterService,
                   IPlayerService& playerService, IEnemyService& enemyService, IStagesService& stagesService,
                   engine::Tweens& tweens);
    void Show();
    void SetShown(bool shown);
    void OnLivingCountChanged(const CrowdMap& crowd, int count);
    static void Write(engine::TextLabel* label, int count);

    ICharacterService* _characterService = nullptr;
    IPlayerService* _playerService = nullptr;
    IEnemyService* _enemyService = nullptr;
    engine::Tweens* _tweens = nullptr;
    bool _shown = false;
    int _player = 0;
    int _rival = 0;
    engine::Connections _connections;
};

}  // namespace game

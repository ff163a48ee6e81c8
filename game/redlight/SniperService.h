#pragma once

#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ISniperService.h"

namespace engine {
class ContainerAccess;
class GameObject;
}  // namespace engine

namespace game {

class CharacterView;
class ICharacterService;
class IClashingService;
class IEnemyService;
class IGateService;
class ILightService;
class IMovementService;
class IPlayerLoop;
class IPlayerService;
class IStagesService;
class SniperBulletView;
class SniperParentView;
class SniperView;
struct SniperConfig;

/// The snipers: from "STOP!" to "GO!" two groups stand beyond the gate rows nearest to each crowd and
/// kill, one per sweep, the characters inside their zones; during the red phase and the clash every
/// shown gun fires volleys of bullets. The player's group takes its place when the warning begins, so
/// its zone lies on the ground ahead of the crowd before "STOP!".
class SniperService final : public ISniperService {
public:
    /// A sniper has just killed this character (of either crowd).
    engine::Subscribable<CharacterView*>& OnSniperKill() override { return _onSniperKill; }

    SniperParentView* Parent() const { return _parent; }
    SniperParentView* EnemyParent() const { return _enemyParent; }
    /// Volleys fired since the game scene was composed.
    int Volleys() const { return _volleys; }
    /// Guns with bullets, in set-up order: both groups' guns, then the crowds' as they are set up.
    int GunCount() const { return static_cast<int>(_guns.size()); }
    const std::vector<SniperBulletView*>& BulletsOf(int gun) const {
        return _guns[static_cast<std::size_t>(gun)].views;
    }
    float BulletSpeed(const SniperBulletView& bullet) const;
    float BulletTimer(const SniperBulletView& bullet) const;

private:
    friend class engine::ContainerAccess;

    struct Bullet {
        SniperBulletView* view = nullptr;
        float timer = 0.0f;
        float speed = 0.0f;
        // The view's object, so the walk over every gun's bullets each tick reads one object less.
        engine::GameObject* object = nullptr;
    };
    struct Gun {
        SniperView* sniper = nullptr;
        std::vector<Bullet> bullets;
        std::vector<SniperBulletView*> views;
    };

    void Construct(const SniperConfig& config, ILightService& lightService, IMovementService& movementService,
                   ICharacterService& characterService, IPlayerService& playerService,
                   IEnemyService& enemyService, IStagesService& stagesService, IPlayerLoop& playerLoop,
                   IClashingService& clashingService, IGateService& gateService, engine::Scene& scene,
                   engine::SceneManager& scenes, engine::Templates& templates, engine::Tweens& tweens,
                   const engine::Time& time, engine::Random& random);

    SniperParentView* MakeGroup(bool turned);
    void SetupBullets(SniperView* sniper);
    SniperBulletView* SetupBullet(SniperView& sniper);
    void SetupCrowdGuns(const std::vector<CharacterView*>& characters);
    void OnSetupPlayers();
    void OnSetupEnemies();
    void OnStartBlinking();
    void OnTriggerRedLight();
    void OnEndRedLight();
    void PlacePlayerGroup();
    void PlaceRivalGroup();
    engine::Routine HandleKilling();
    /// Kills at most one character standing in a zone; true when it did.
    bool Sweep();
    // Both groups' killing zones, as one sweep sees them.
    struct Zones {
        std::optional<engine::Bounds> player;
        std::optional<engine::Bounds> rival;
    };
    void TryToKill(CharacterView& character, const Zones& zones);
    void OnUpdateTick();
    void HandleShowingBullets();
    void HandleBullets();
    const Bullet* FindBullet(const SniperBulletView& bullet) const;

    const SniperConfig* _config = nullptr;
    ILightService* _lightService = nullptr;
    IMovementService* _movementService = nullptr;
    ICharacterService* _characterService = nullptr;
    IPlayerService* _playerService = nullptr;
    IEnemyService* _enemyService = nullptr;
    IStagesService* _stagesService = nullptr;
    IClashingService* _clashingService = nullptr;
    IGateService* _gateService = nullptr;
    engine::Scene* _scene = nullptr;
    engine::SceneManager* _scenes = nullptr;
    engine::Templates* _templates = nullptr;
    engine::Tweens* _tweens = nullptr;
    const engine::Time* _time = nullptr;
    engine::Random* _random = nullptr;
    SniperParentView* _parent = nullptr;
    SniperParentView* _enemyParent = nullptr;
    float _timer = 0.0f;
    int _index = 0;
    int _livingCount = 0;
    bool _isRedLight = false;
    std::vector<Gun> _guns;
    std::unordered_set<const SniperView*> _setUp;
    engine::RoutineHandle _killing;
    engine::Event<CharacterView*> _onSniperKill;
    int _volleys = 0;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/IEnemyService.h"
#include "game/shared/CrowdMap.h"

namespace engine {
class ContainerAccess;
}  // namespace engine

namespace game {

class CharacterView;
class CounterView;
class FormationGround;
class GateView;
class ICharacterService;
class IClashingService;
class IGateService;
class ILightService;
class IMovementService;
class IPlayerLoop;
class IStagesService;
class IZoomingService;
struct EnemyConfig;
struct GateDefinition;
struct StageConfig;

/// The rival crowd: walks its own track row by row, takes one gate of each row by a chance rule,
/// stands still while the light is red and reports its arrival at the end, once per stage.
class EnemyService final : public IEnemyService {
public:
    engine::Subscribable<>& OnSetupEnemies() override { return _onSetupEnemies; }
    engine::Subscribable<>& OnReachedEnd() override { return _onReachedEnd; }
    /// The rival has just passed this gate, its crowd already changed by it.
    engine::Subscribable<const GateDefinition&>& OnGatePassed() { return _onGatePassed; }
    const CrowdMap& Characters() const override { return *_characters; }

    /// The gate the rival is heading for; null once it heads for the end.
    GateView* CurrentGate() const { return _currentGate; }
    /// Where the rival's formation is centred and heading.
    const engine::Vec3& Position() const { return _position; }
    bool IsMoving() const { return _isMoving; }
    /// The row group the rival is heading for.
    int Index() const { return _index; }
    /// The rival's row groups: gates of its track that share one z.
    const std::vector<std::vector<GateView*>>& GateGroups() const { return _gateGroups; }
    /// The first shown, living member in table order; null when none is left.
    CharacterView* FirstCharacter() const;
    CounterView* Counter() const { return _counter; }

private:
    friend class engine::ContainerAccess;

    void Construct(const EnemyConfig& config, ICharacterService& characterService, IGateService& gateService,
                   IZoomingService& zoomingService, IMovementService& movementService,
                   IStagesService& stagesService, IPlayerLoop& playerLoop, ILightService& lightService,
                   IClashingService& clashingService, engine::Scene& scene, engine::SceneManager& scenes,
                   engine::Templates& templates, engine::Tweens& tweens, engine::Random& random);

    void InitializeCharacters();
    void InitializeCrowd();
    void FillOutGateGroups();
    void UpdatePosition(const GateDefinition& gateDef);
    void UpdatePosition();
    void OnStageSpawned(int id, const StageConfig& stage);
    void OnStageStarted(int id);
    void OnTriggerRedLight();
    void OnEndRedLight();
    void OnUpdateTick();
    void HandleGate();
    void HandleEnd();
    void HandleDiedOut();
    void HandleCounter();
    void HandleDestination(CharacterView& character, const FormationGround& ground,
                           const CharacterData& data);
    bool IsClose(const engine::Vec3& position) const;
    void Arrive();
    int LivingCount() const;
    float SuccessRateOf(const StageConfig& stage) const;
    void OnLivingCountChanged(const CrowdMap& crowd, int count);

    const EnemyConfig* _config = nullptr;
    ICharacterService* _characterService = nullptr;
    IGateService* _gateService = nullptr;
    IMovementService* _movementService = nullptr;
    IZoomingService* _zoomingService = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Scene* _scene = nullptr;
    engine::SceneManager* _scenes = nullptr;
    engine::Templates* _templates = nullptr;
    engine::Tweens* _tweens = nullptr;
    engine::Random* _random = nullptr;
    /// Owned by the character service once the pool is made.
    const CrowdMap* _characters = &CrowdMap::None();
    engine::Event<> _onSetupEnemies;
    engine::Event<> _onReachedEnd;
    engine::Event<const GateDefinition&> _onGatePassed;
    engine::Vec3 _position{0.0f};
    GateView* _currentGate = nullptr;
    bool _isMoving = false;
    int _index = 0;
    CounterView* _counter = nullptr;
    std::vector<std::vector<GateView*>> _gateGroups;
    bool _gateGroupsBuilt = false;
    /// The stage has started and the rival has not yet reported its arrival.
    bool _isRunning = false;
    bool _hasReachedEnd = false;
    /// The chance of taking the better gate of a row on the stage being played.
    float _successRate = 0.0f;
};

}  // namespace game

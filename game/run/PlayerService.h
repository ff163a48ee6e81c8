#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Tracked.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/IPlayerService.h"
#include "game/run/FallingMembers.h"
#include "game/shared/CrowdMap.h"

namespace engine {
class ContainerAccess;
}  // namespace engine

namespace game {

class CharacterView;
class CounterView;
class FormationGround;
struct CharacterData;
class ICameraService;
class ICharacterService;
class IClashingService;
class IGateService;
class IMovementService;
class IPlayerLoop;
class IStagesService;
struct GateDefinition;
struct PlayerConfig;
struct StageConfig;

/// The player's crowd: one pool made once, one member at every stage's start, every living member
/// walking to its formation place around the mover, gates applied as the crowd passes them, a counter
/// over the crowd, the camera kept on the run, and a failed stage when the last member dies.
class PlayerService final : public IPlayerService {
public:
    PlayerService();
    ~PlayerService() override;

    engine::Subscribable<>& OnSetupPlayers() override { return _onSetupPlayers; }
    engine::Subscribable<>& OnCrowdWiped() override { return _onCrowdWiped; }
    const CrowdMap& Characters() const override { return *_characters; }
    /// The mover's position: the crowd follows it, it is not the members' mean.
    engine::Vec3 AveragePosition() const override;

    /// The floating counter; never null once constructed.
    CounterView* Counter() const { return _counter; }

private:
    friend class engine::ContainerAccess;

    void Construct(const PlayerConfig& config, ICharacterService& characterService,
                   IMovementService& movementService, ICameraService& cameraService,
                   IStagesService& stagesService, IPlayerLoop& playerLoop, IGateService& gateService,
                   IClashingService& clashingService, engine::Scene& scene, engine::SceneManager& scenes,
                   engine::Templates& templates, engine::Tweens& tweens, engine::Time& time);

    void InitializeCharacters();
    void HideCounter();
    void OnStageFinished(int id, bool success);
    void Reset(int id, const StageConfig& stage);
    void ShowFirstCharacter();
    void OnStageStarted(int id);
    void OnUpdateTick();
    void HandleDying();
    void HandleCounter();
    void HandleCamera();
    void HandleDestination(CharacterView& character, const FormationGround& ground,
                           const CharacterData& data);
    void OnGateTriggered(const GateDefinition& def);
    void OnLivingCountChanged(const CrowdMap& crowd, int count);
    /// The living and those still falling.
    void ShowCount();
    void CreateCounter();

    const PlayerConfig* _config = nullptr;
    ICharacterService* _characterService = nullptr;
    IMovementService* _movementService = nullptr;
    ICameraService* _cameraService = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Scene* _scene = nullptr;
    engine::SceneManager* _scenes = nullptr;
    engine::Templates* _templates = nullptr;
    engine::Tweens* _tweens = nullptr;
    engine::Time* _time = nullptr;
    CounterView* _counter = nullptr;
    /// Owned by the character service once the pool is made.
    const CrowdMap* _characters = &CrowdMap::None();
    engine::Event<> _onSetupPlayers;
    engine::Event<> _onCrowdWiped;
    /// The crowd died out in this stage; its loss is on the way.
    bool _wiped = false;
    // Shot members still falling, counted on the counter until they land; a gate's change is not a
    // fall and shows at once.
    FallingMembers _falling;
    int _living = 0;
    bool _atGate = false;
    // Kept so that a service torn down before it fires leaves no call behind.
    engine::TweenHandle _showFirstCall;
    // Owns the delayed calls that reach back into this service, so none runs once it is gone.
    engine::Tracked _life;
};

}  // namespace game

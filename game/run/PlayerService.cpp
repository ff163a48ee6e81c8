#include "game/run/PlayerService.h"

#include <cassert>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IStagesService.h"
#include "game/run/CounterView.h"
#include "game/run/FormationGround.h"
#include "game/run/MovementView.h"
#include "game/run/PlayerConfig.h"
#include "game/shared/CharacterView.h"
#include "game/shared/GateDefinition.h"
#include "game/shared/StageConfig.h"

namespace game {

namespace {
// Real seconds, so a paused game still shows the crowd's first member.
constexpr float kShowFirstDelay = 0.1f;
}  // namespace

PlayerService::PlayerService() : _falling(CharacterView::kFallSeconds) {}

PlayerService::~PlayerService() {
    _showFirstCall.Kill();
}

void PlayerService::Construct(const PlayerConfig& config, ICharacterService& characterService,
                              IMovementService& movementService, ICameraService& cameraService,
                              IStagesService& stagesService, IPlayerLoop& playerLoop,
                              IGateService& gateService, IClashingService& clashingService,
                              engine::Scene& scene, engine::SceneManager& scenes,
                              engine::Templates& templates, engine::Tweens& tweens, engine::Time& time) {
    _config = &config;
    _characterService = &characterService;
    _movementService = &movementService;
    _cameraService = &cameraService;
    _stagesService = &stagesService;
    _scene = &scene;
    _scenes = &scenes;
    _templates = &templates;
    _tweens = &tweens;
    _time = &time;

    CreateCounter();
    HideCounter();

    clashingService.OnStartedClashing().Subscribe(this, &PlayerService::HideCounter);
    stagesService.OnStageFinished().Subscribe(this, &PlayerService::OnStageFinished);
    stagesService.OnStageSpawned().Subscribe(this, &PlayerService::Reset);
    stagesService.OnStageStarted().Subscribe(this, &PlayerService::OnStageStarted);
    playerLoop.OnUpdateTick().Subscribe(this, &PlayerService::OnUpdateTick);
    playerLoop.OnLateTick().Subscribe(this, &PlayerService::HandleCounter);
    gateService.OnGateTriggered().Subscribe(this, &PlayerService::OnGateTriggered);
    characterService.OnLivingCountChanged().Subscribe(this, &PlayerService::OnLivingCountChanged);
}

void PlayerService::CreateCounter() {
    // Content loading refuses a record that names a template nobody registered.
    engine::GameObject* object =
        _templates->Instantiate(_config->counterPrefab, *_scene, AveragePosition() + _config->offset,
                                engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    assert(object != nullptr);
    _counter = &object->GetOrAddComponent<CounterView>();
    // Nobody lives before the pool is made; from then on the count is written when it changes.
    _counter->SetCount(0);
}

engine::Vec3 PlayerService::AveragePosition() const {
    MovementView* mover = _movementService->Movement();
    // Until the movement service has a mover, the origin stands in for its position.
    return mover != nullptr ? mover->GetTransform().Position() : engine::Vec3(0.0f);
}

void PlayerService::InitializeCharacters() {
    if (_characters != &CrowdMap::None())
        return;
    _characters = &_characterService->InitializeCharacters(_config->prefabs, AveragePosition());
    _falling.Reserve(_characters->Size());
    _onSetupPlayers.Raise();
}

// Changes visibility alone: the count and position go on being updated while the counter is
// hidden.
void PlayerService::HideCounter() {
    _counter->SetShown(false);
}

void PlayerService::OnStageFinished(int /*id*/, bool /*success*/) {
    HideCounter();
}

void PlayerService::Reset(int /*id*/, const StageConfig& /*stage*/) {
    _wiped = false;
    InitializeCharacters();
    HideCounter();
    _characterService->PoolCharacters(*_characters);
    // Pooled members are gone, not falling.
    _falling.Clear();
    ShowCount();
    _showFirstCall.Kill();
    _showFirstCall = _tweens->DelayedCall(
        _life, kShowFirstDelay, [this] { ShowFirstCharacter(); }, true);
}

void PlayerService::ShowFirstCharacter() {
    // The position is read when the delay runs out, so the member appears where the mover is then,
    // not where it was at the spawn.
    _characterService->ShowCharacter(*_characters, AveragePosition(), false);
}

void PlayerService::OnStageStarted(int /*id*/) {
    _counter->SetShown(true);
}

void PlayerService::OnGateTriggered(const GateDefinition& def) {
    // A gate reached before the first stage has no crowd to change, and a crowd that died out stays out
    // while its loss is held on screen.
    if (_characters == &CrowdMap::None() || _wiped)
        return;
    const int before = _characterService->GetLivingCount(*_characters);
    _atGate = true;
    _characterService->ModifyCountAndOffset(*_characters, def, AveragePosition());
    _atGate = false;
    const int after = _characterService->GetLivingCount(*_characters);
    // A gate that changes nothing (a crowd at its cap, ×1) still reads as what it is.
    const bool grows = def.type == GateType::Add || def.type == GateType::Multiply;
    _counter->Punch(after != before ? after > before : grows);
}

void PlayerService::OnLivingCountChanged(const CrowdMap& crowd, int count) {
    if (&crowd != _characters)
        return;
    // Members a gate takes leave the count with the gate's beat; a shot one falls first.
    if (count < _living && !_atGate)
        _falling.Fell(_living - count, _time->GameTime());
    _living = count;
    ShowCount();
}

void PlayerService::ShowCount() {
    _falling.Advance(_time->GameTime());
    _counter->SetCount(_living + _falling.Count());
}

void PlayerService::OnUpdateTick() {
    // The first tick comes after composition, when every service has subscribed to the crowd's setup;
    // unless the first spawn made the pool already.
    InitializeCharacters();
    HandleDying();
    HandleCamera();
    const engine::Vec3 center = AveragePosition();
    const FormationGround ground(*_characterService, *_characters, center, FormationGround::Members::Living);
    for (auto [member, data] : _characters->Shown())
        if (member->IsLiving())
            HandleDestination(*member, ground, data);
}

void PlayerService::HandleDying() {
    // A stage started in the moment before its first member appears has a crowd on the way, not a
    // crowd that died out.
    if (_showFirstCall.IsActive())
        return;
    if (_wiped || !_stagesService->IsStagePlaying() || _characterService->GetLivingCount(*_characters) > 0)
        return;
    _wiped = true;
    _onCrowdWiped.Raise();
    _stagesService->FinishStageFailure(kWipedHold);
}

void PlayerService::HandleCamera() {
    const engine::Vec3 center = AveragePosition();
    // The x is fixed at 0, so steering sideways does not shift the camera's centre.
    _cameraService->SetCenter({0.0f, center.y, center.z});
}

void PlayerService::HandleDestination(CharacterView& character, const FormationGround& ground,
                                      const CharacterData& data) {
    engine::Vec3 point;
    // Both branches use the point, so Find has to fill it even when it returns false; the member
    // is then placed there at once instead of being sent walking.
    if (ground.Find(data, point))
        character.SetDestination(point);
    else
        character.GetTransform().SetPosition(point);
}

void PlayerService::HandleCounter() {
    _counter->AdvancePunch(_time->DeltaTime());
    ShowCount();
    const int living = _characterService->GetLivingCount(*_characters);
    if (living == 0)
        return;
    engine::Vec3 sum(0.0f);
    for (auto [member, data] : _characters->Shown())
        if (member->IsLiving())
            sum += member->GetTransform().Position();
    _counter->GetTransform().SetPosition(sum / static_cast<float>(living) + _config->offset);
}

}  // namespace game

#include "game/run/EnemyService.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/IZoomingService.h"
#include "game/run/CounterView.h"
#include "game/run/EnemyConfig.h"
#include "game/run/FormationGround.h"
#include "game/run/GateView.h"
#include "game/run/MovementView.h"
#include "game/shared/CharacterView.h"
#include "game/shared/GateDefinition.h"
#include "game/shared/StageConfig.h"

namespace game {

namespace {
// A pool this small always takes the better gate, whatever the draw.
constexpr std::size_t kAlwaysBetterPool = 9;

// Once this returns true, the caller may read gateDef without a further check.
bool IsUsable(const GateView* gate) {
    return gate != nullptr && gate->IsShown() && gate->gateDef.has_value();
}
}  // namespace

void EnemyService::Construct(const EnemyConfig& config, ICharacterService& characterService,
                             IGateService& gateService, IZoomingService& zoomingService,
                             IMovementService& movementService, IStagesService& stagesService,
                             IPlayerLoop& playerLoop, ILightService& lightService,
                             IClashingService& clashingService, engine::Scene& scene,
                             engine::SceneManager& scenes, engine::Templates& templates,
                             engine::Tweens& tweens, engine::Random& random) {
    _config = &config;
    _characterService = &characterService;
    _gateService = &gateService;
    _zoomingService = &zoomingService;
    _movementService = &movementService;
    _stagesService = &stagesService;
    _scene = &scene;
    _scenes = &scenes;
    _templates = &templates;
    _tweens = &tweens;
    _random = &random;
    _position = config.position;
    _successRate = config.successRate;

    // Content loading refuses a record that names a template nobody registered.
    engine::GameObject* counter = templates.Instantiate(config.counterPrefab, scene);
    assert(counter != nullptr);
    _counter = &counter->GetOrAddComponent<CounterView>();
    _counter->SetShown(false);

    lightService.OnTriggerRedLight().Subscribe(this, &EnemyService::OnTriggerRedLight);
    lightService.OnEndRedLight().Subscribe(this, &EnemyService::OnEndRedLight);
    clashingService.OnStartedClashing().Subscribe(this, [this] { _counter->SetShown(false); });
    gateService.OnSetupGates().Subscribe(this, &EnemyService::FillOutGateGroups);
    gateService.OnGateTriggered().Subscribe(
        this, static_cast<void (EnemyService::*)(const GateDefinition&)>(&EnemyService::UpdatePosition));
    stagesService.OnStageSpawned().Subscribe(this, &EnemyService::OnStageSpawned);
    stagesService.OnStageStarted().Subscribe(this, &EnemyService::OnStageStarted);
    playerLoop.OnUpdateTick().Subscribe(this, &EnemyService::OnUpdateTick);
    gateService.OnSetupGates().Subscribe(this, &EnemyService::InitializeCrowd);
    characterService.OnLivingCountChanged().Subscribe(this, &EnemyService::OnLivingCountChanged);
}

CharacterView* EnemyService::FirstCharacter() const {
    for (auto [member, data] : _characters->Shown())
        if (member->IsLiving())
            return member;
    return nullptr;
}

// Called from both the stage spawn and the tick, whichever comes first; CrowdMap::None() marks a
// pool not yet made, so the work and the event happen once.
void EnemyService::InitializeCharacters() {
    if (_characters != &CrowdMap::None())
        return;
    _characters = &_characterService->InitializeCharacters(_config->prefabs, _config->position);
    InitializeCrowd();
    _onSetupEnemies.Raise();
}

void EnemyService::InitializeCrowd() {
    if (_characters->Empty())
        return;
    // Every member is pooled first, so the show always finds the first one.
    _characterService->PoolCharacters(*_characters);
    const int startCount = std::max(1, _stagesService->CurrentStage().rivalStartCount);
    for (int i = 0; i < startCount; ++i)
        _characterService->ShowCharacter(*_characters, _config->position, false);
    // Members shown from the pool keep the places they last had; a gate that adds nobody re-forms them.
    if (startCount > 1)
        _characterService->ModifyCountAndOffset(*_characters, GateDefinition{0, false, GateType::Add},
                                                _config->position);
}

// Built once, by whichever caller comes first. Groups keep the order in which their z first
// appears, and _index walks them in that order.
void EnemyService::FillOutGateGroups() {
    if (_gateGroupsBuilt)
        return;
    _gateGroupsBuilt = true;
    std::vector<float> keys;
    for (GateView* gate : _gateService->OppositeGates()) {
        if (gate == nullptr)
            continue;
        const float z = gate->GetTransform().Position().z;
        // keys[i] is the z of _gateGroups[i], so both must grow together. The match is exact: z
        // values 40, 40, 35, 35 give two groups of two, while 40 and 40.001 would be separate
        // rows.
        const auto found = std::find(keys.begin(), keys.end(), z);
        if (found == keys.end()) {
            keys.push_back(z);
            _gateGroups.push_back({gate});
        } else {
            _gateGroups[static_cast<std::size_t>(found - keys.begin())].push_back(gate);
        }
    }
}

// _index stays as it is, so this chooses again within the same row, with a new draw.
void EnemyService::UpdatePosition(const GateDefinition& /*gateDef*/) {
    FillOutGateGroups();
    UpdatePosition();
}

void EnemyService::UpdatePosition() {
    _currentGate = nullptr;
    if (_index >= 0 && _index < static_cast<int>(_gateGroups.size())) {
        const std::vector<GateView*>& group = _gateGroups[static_cast<std::size_t>(_index)];
        // Only gates shown in this stage take part: a hidden one is walked through like open track.
        const auto firstUsable = std::find_if(group.begin(), group.end(), IsUsable);
        if (firstUsable == group.end()) {
            _currentGate = group.front();
        } else {
            GateView* first = *firstUsable;
            GateView* last = *std::find_if(group.rbegin(), group.rend(), IsUsable);
            GateView* better = _characterService->GetIsPositive(*first->gateDef) ? first : last;
            const float r = _random->Value();
            _currentGate = (r < _successRate || _characters->Size() <= kAlwaysBetterPool) ? better : first;
        }
    }
    _position =
        _currentGate != nullptr ? _currentGate->GetTransform().Position() : _movementService->EndPosition();
}

int EnemyService::LivingCount() const {
    return _characterService->GetLivingCount(*_characters);
}

float EnemyService::SuccessRateOf(const StageConfig& stage) const {
    return stage.rivalSuccessRate >= 0.0f ? stage.rivalSuccessRate : _config->successRate;
}

void EnemyService::OnStageSpawned(int /*id*/, const StageConfig& stage) {
    _successRate = SuccessRateOf(stage);
    InitializeCharacters();
    _counter->SetShown(false);
    _index = 0;
    _isMoving = true;
    _position = _config->position;
    // A gate of the last stage must not be passed on the way back to the start.
    _currentGate = nullptr;
    _isRunning = false;
    _hasReachedEnd = false;
}

void EnemyService::OnStageStarted(int /*id*/) {
    _counter->SetShown(true);
    FillOutGateGroups();
    UpdatePosition();
    _isRunning = true;
}

// Takes effect on the next tick: members are sent to where they stand, and gates, the end and
// dying out are not checked.
void EnemyService::OnTriggerRedLight() {
    _isMoving = false;
}

void EnemyService::OnEndRedLight() {
    // Spawns and finishes end the red light too; an arrived rival stays where it is.
    _isMoving = !_hasReachedEnd;
}

void EnemyService::OnUpdateTick() {
    // The first tick comes after composition, when every service has subscribed to the crowd's setup;
    // unless the first spawn made the pool already.
    InitializeCharacters();
    HandleGate();
    HandleEnd();
    HandleDiedOut();
    HandleCounter();
    const FormationGround ground(*_characterService, *_characters, _position,
                                 FormationGround::Members::Shown);
    for (auto [member, data] : _characters->Shown())
        HandleDestination(*member, ground, data);
}

// Compares z alone, so sideways distance does not matter. With nobody living it is false, and no
// gate or end can be reached.
bool EnemyService::IsClose(const engine::Vec3& position) const {
    const CharacterView* first = FirstCharacter();
    return first != nullptr && std::abs(position.z - first->GetTransform().Position().z) <= _config->distance;
}

void EnemyService::HandleGate() {
    if (!_isMoving || _currentGate == nullptr)
        return;
    if (!IsClose(_currentGate->GetTransform().Position()))
        return;
    if (IsUsable(_currentGate)) {
        // The gate's own rule, exactly as the player's crowd would have it.
        const GateDefinition def = *_currentGate->gateDef;
        _characterService->ModifyCountAndOffset(*_characters, def, _position);
        _onGatePassed.Raise(def);
    }
    ++_index;
    UpdatePosition();
}

// The first test asks whether the rival is heading for the end, the second whether it is there.
// With the end at z 100, an offset of 3 and a distance of 1, the first living member must be
// between 102 and 104.
void EnemyService::HandleEnd() {
    if (!_isMoving || !engine::math::Approximately(_position, _movementService->EndPosition()))
        return;
    if (IsClose(_movementService->EndPosition() + _config->endOffset))
        Arrive();
}

// Runs after HandleGate, so a crowd emptied by a gate is caught in the same tick. An empty table
// means no pool yet, not a dead crowd.
void EnemyService::HandleDiedOut() {
    // A rival with nobody left cannot walk on, so it counts as arrived and the clash settles the stage.
    if (!_isMoving || !_isRunning || _hasReachedEnd || _characters->Empty() || FirstCharacter() != nullptr)
        return;
    engine::log::Info("EnemyService: the rival crowd has died out; it counts as arrived");
    Arrive();
}

// The flags are set before the event, so listeners already see a stopped rival; clearing _isMoving
// also keeps HandleEnd and HandleDiedOut from reporting again.
void EnemyService::Arrive() {
    _isMoving = false;
    _hasReachedEnd = true;
    _onReachedEnd.Raise();
}

void EnemyService::HandleCounter() {
    const CharacterView* first = FirstCharacter();
    if (_counter == nullptr || first == nullptr)
        return;
    const float step = engine::math::Clamp01(_zoomingService->ZoomingStep());
    const float scale = _config->startScale + (_config->endScale - _config->startScale) * step;
    _counter->GetTransform().SetLocalScale(engine::Vec3{scale});
    _counter->GetTransform().SetPosition(first->GetTransform().Position() + _config->offset);
    // Far down the track the rival's number would only stand on the horizon under the top bar: it fades
    // in as the rival's rows do, once the rival comes near enough to matter.
    if (const MovementView* mover = _movementService->Movement()) {
        const float ahead = first->GetTransform().Position().z - mover->GetTransform().Position().z;
        _counter->SetFade(1.0f - GateView::FarFadeAt(ahead));
    }
}

// The event covers other crowds too, so the address tells which one is the rival's.
void EnemyService::OnLivingCountChanged(const CrowdMap& crowd, int count) {
    // A rival with nobody standing keeps showing its last number, as its counter stands still too.
    if (&crowd == _characters && count > 0)
        _counter->SetCount(count);
}

void EnemyService::HandleDestination(CharacterView& character, const FormationGround& ground,
                                     const CharacterData& data) {
    engine::Vec3 point;
    // With no walkable point the member keeps its earlier destination.
    if (!ground.Find(data, point))
        return;
    // While stopped, its own position is the destination, which halts it on the spot.
    character.SetDestination(_isMoving ? point : character.GetTransform().Position());
}

}  // namespace game

/*
 * Builds the gate rows of both tracks once, hidden, and reuses them for every stage. A spawned
 * stage hides all gates, assigns its definitions to slots and shows the filled ones; each update
 * tick then moves, tests and fades the player's gates, while the rival's gates only fade. The
 * per-slot vectors are filled in step in Construct and keep their size afterwards, so one index
 * addresses a gate, its z and its home x. Row handling relies on two consecutive slots forming one
 * row.
 */
#include "game/run/GateService.h"

#include <algorithm>
#include <cassert>

#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/run/GateConfig.h"
#include "game/run/GateLayout.h"
#include "game/run/GateRules.h"
#include "game/run/GateView.h"
#include "game/shared/GateDefinition.h"
#include "game/shared/StageConfig.h"

namespace game {

// Only the addresses of the config and most collaborators are kept, so those objects must outlive
// the service. The asset registry is needed just here, to look up the two materials.
void GateService::Construct(const GateConfig& config, ICharacterService& characterService,
                            IPlayerService& playerService, IStagesService& stagesService,
                            IPlayerLoop& playerLoop, engine::Assets& assets, engine::Scene& scene,
                            engine::SceneManager& scenes, engine::Templates& templates,
                            const engine::Time& time, engine::Random& random) {
    _config = &config;
    _characterService = &characterService;
    _playerService = &playerService;
    _scene = &scene;
    _scenes = &scenes;
    _templates = &templates;
    _time = &time;
    _random = &random;
    // Content loading refuses a record that names a material nobody registered.
    _positiveMaterial = assets.Find<engine::Material>(config.positiveMaterial, "GateConfig.positiveMaterial");
    _negativeMaterial = assets.Find<engine::Material>(config.negativeMaterial, "GateConfig.negativeMaterial");
    assert(_positiveMaterial != nullptr && _negativeMaterial != nullptr);

    const GateLayout layout = GateLayout::Build(config);
    for (const GateSlotPlacement& slot : layout.gates) {
        _gates.push_back(SetupGate(slot.x, slot.z, slot.yRotation));
        _gateZs.push_back(slot.z);
        _gateXs.push_back(slot.x);
    }
    for (const GateSlotPlacement& slot : layout.oppositeGates) {
        _oppositeGates.push_back(SetupGate(slot.x, slot.z, slot.yRotation));
        _oppositeGateZs.push_back(slot.z);
        _oppositeGateXs.push_back(slot.x);
    }
    // Rounded up like RowCount, so an unpaired last gate would still have a flag: five gates give
    // three rows.
    _rowTaken.assign((_gates.size() + 1) / 2, false);

    // Subscribed last, because both handlers index the slot vectors and row flags filled above.
    stagesService.OnStageSpawned().Subscribe(this, &GateService::SetupGates);
    playerLoop.OnUpdateTick().Subscribe(this, &GateService::OnUpdateTick);
}

// Gates of both tracks take their height from startPosition.y; only x, z and the turn differ by
// slot. The gate stays inactive until ShowGate gives it a definition.
GateView* GateService::SetupGate(float x, float z, float yRotation) {
    const engine::Vec3 position{x, _config->startPosition.y, z};
    const engine::Quat rotation = engine::math::FromEulerDegrees({0.0f, yRotation, 0.0f});
    // Content loading refuses a record that names a template nobody registered.
    engine::GameObject* object = _templates->Instantiate(_config->prefab, *_scene, position, rotation);
    assert(object != nullptr);
    GateView* gate = &object->GetOrAddComponent<GateView>();
    object->SetActive(false);
    return gate;
}

// Every gate is hidden first because the loop below passes over empty slots, which would otherwise
// keep showing the previous stage's gate.
void GateService::SetupGates(int /*id*/, const StageConfig& stage) {
    for (GateView* gate : _gates)
        gate->GetGameObject().SetActive(false);
    for (GateView* gate : _oppositeGates)
        gate->GetGameObject().SetActive(false);

    engine::Random& random = *_random;
    // One assignment serves both tracks, so the rival meets the same gates in the same slots. The
    // shared index requires at least as many rival slots as player slots.
    const std::vector<int> assigned = gates::AssignDefinitions(
        static_cast<int>(_gates.size()), stage.gates, _config->skipRate, [&] { return random.Value(); });
    for (std::size_t i = 0; i < assigned.size(); ++i) {
        if (assigned[i] == gates::kEmptySlot)
            continue;
        const GateDefinition& def = stage.gates[static_cast<std::size_t>(assigned[i])];
        ShowGate(*_gates[i], def, _gateXs[i]);
        ShowGate(*_oppositeGates[i], def, _oppositeGateXs[i]);
    }
    // Flags are cleared before the event goes out, so its handlers already see a fresh set of
    // rows.
    std::fill(_rowTaken.begin(), _rowTaken.end(), false);
    _onSetupGates.Raise();
}

void GateService::ShowGate(GateView& gate, const GateDefinition& gateDef, float homeX) {
    engine::Transform& transform = gate.GetTransform();
    engine::Vec3 position = transform.Position();
    // Only x is put back, since the sweep changes nothing else; y and z stay as SetupGate placed
    // them.
    position.x = homeX;
    transform.SetPosition(position);
    gate.GetGameObject().SetActive(true);
    gate.Initialize(gateDef.value, GetSymbol(gateDef.type), GetMaterial(gateDef), gateDef);
}

std::string GateService::GetSymbol(GateType type) {
    switch (type) {
        case GateType::Add:
            return "+";
        case GateType::Subtract:
            return "-";
        case GateType::Multiply:
            return "x";
        case GateType::Divide:
            return "\u00F7";
    }
    return "";
}

// All gates share these two material instances, so changing one would recolour every gate that
// uses it. GateView fades a single gate through its renderer's tint instead.
std::shared_ptr<engine::Material> GateService::GetMaterial(const GateDefinition& gateDef) const {
    return _characterService->GetIsPositive(gateDef) ? _positiveMaterial : _negativeMaterial;
}

// The order within a gate matters: it moves before it is tested, so reach is measured from this
// tick's position, and it learns the crowd's x before HandleTriggering, because GateView::Trigger
// uses that x to pick the side for the floating number. The distance passed on for fading is
// positive once the crowd is beyond the row: a crowd at z 12 and a row at z 10 give 2.
void GateService::OnUpdateTick() {
    const engine::Vec3 crowd = _playerService->AveragePosition();
    const float crowdZ = crowd.z;
    for (std::size_t i = 0; i < _gates.size(); ++i) {
        HandleMoving(*_gates[i]);
        _gates[i]->ShowCrowdAcross(crowd.x);
        HandleTriggering(i);
        // Both gates of a row fade once the crowd is past it, whichever it took.
        _gates[i]->ShowCrowdBeyond(crowdZ - _gateZs[i]);
    }
    // The rival's rows fade by their distance from the player's crowd too: that is where the camera
    // stands, and where far rows would pile up on the horizon.
    for (std::size_t i = 0; i < _oppositeGates.size(); ++i)
        _oppositeGates[i]->ShowCrowdBeyond(crowdZ - _oppositeGateZs[i]);
}

// A triggered gate stops where it was taken, so its pop plays in place. The others follow one
// shared clock between the same two ends, so two moving gates in one row would stand at the same
// x; AssignDefinitions prevents that by leaving the slot after a moving gate empty.
void GateService::HandleMoving(GateView& gate) {
    if (!gate.IsShown() || gate.isTriggered || !gate.gateDef || !gate.gateDef->isMoving)
        return;
    const float p = gates::SweepFraction(_time->GameTime(), _config->sideMoveSpeed);
    engine::Transform& transform = gate.GetTransform();
    engine::Vec3 position = transform.Position();
    // With ends at -1 and 1, a fraction of 0.25 gives x = -0.5.
    position.x = _config->startPosition.x + (_config->endPosition.x - _config->startPosition.x) * p;
    transform.SetPosition(position);
}

void GateService::HandleTriggering(std::size_t index) {
    GateView& gate = *_gates[index];
    // Slots 2k and 2k+1 are row k; in the exact middle of a row its first gate, tested first, wins.
    const std::size_t row = index / 2;
    if (!gate.IsShown() || gate.isTriggered || !gate.gateDef || _rowTaken[row])
        return;
    // Reach is measured to the crowd's average position, so single members straying into a panel
    // do not set it off.
    if (!gates::IsWithinReach(gate.GetTransform().Position(), _playerService->AveragePosition(),
                              _config->triggerDistance))
        return;
    gate.Trigger();
    // Both marks are set before the event is raised. If a handler spawns a stage, SetupGates
    // clears them and nothing here sets them again afterwards.
    _rowTaken[row] = true;
    // A copy: a handler may show the gate something else before the others have run.
    const GateDefinition def = *gate.gateDef;
    _onGateTriggered.Raise(def);
}

// An index past the end yields a default GateState rather than an error.
GateState GateService::GateAt(std::size_t index) const {
    GateState state;
    if (index >= _gates.size() || _gates[index] == nullptr)
        return state;
    const GateView& gate = *_gates[index];
    state.position = gate.GetTransform().Position();
    state.shown = gate.IsShown();
    state.triggered = gate.isTriggered;
    // Points into the gate's own definition, not a copy, so it must not be held across a stage
    // change, when Initialize overwrites it. A hidden gate reports none, even if it still holds
    // one from an earlier stage.
    state.definition = state.shown && gate.gateDef ? &*gate.gateDef : nullptr;
    return state;
}

// Row 3 is read from slot 6. A row out of range gives 0, which may also be a real row's z, so
// compare with RowCount first.
float GateService::RowZ(int row) const {
    if (row < 0 || row >= RowCount())
        return 0.0f;
    // Both gates of a row stand at one z: the layout puts them there.
    return GateAt(2 * static_cast<std::size_t>(row)).position.z;
}

// Empty only when the track has no slots. The position is read from the live transform, so a
// moving gate reports its current x.
std::optional<engine::Vec3> GateService::NearestGatePosition(const engine::Vec3& position) {
    if (const GateView* gate = GetGate(position))
        return gate->GetTransform().Position();
    return std::nullopt;
}

std::optional<engine::Vec3> GateService::NearestOppositeGatePosition(const engine::Vec3& position) {
    if (const GateView* gate = GetOppositeGate(position))
        return gate->GetTransform().Position();
    return std::nullopt;
}

GateView* GateService::GetGate(const engine::Vec3& position) {
    return GetClosestGate(position, _gates, _gateZs);
}

GateView* GateService::GetOppositeGate(const engine::Vec3& position) {
    return GetClosestGate(position, _oppositeGates, _oppositeGateZs);
}

// Nearness counts along z alone, and hidden or already taken gates take part too. Both gates of a
// row tie, so the row's first gate is returned. The two vectors must be parallel, as Construct
// fills them.
GateView* GateService::GetClosestGate(const engine::Vec3& position, const std::vector<GateView*>& gates,
                                      const std::vector<float>& slotZs) {
    const int index = gates::ClosestIndex(slotZs, position.z);
    return index < 0 ? nullptr : gates[static_cast<std::size_t>(index)];
}

}  // namespace game

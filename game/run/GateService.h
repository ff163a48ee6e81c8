#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Assets.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/interfaces/IGateService.h"
#include "game/shared/GateType.h"

namespace engine {
class ContainerAccess;
class Material;
}  // namespace engine

namespace game {

class ICharacterService;
class IPlayerLoop;
class IPlayerService;
class IStagesService;
struct GateConfig;
struct GateDefinition;
struct StageConfig;

/// Lays out the gate rows of both tracks once, shows each stage's definitions on them, sweeps the
/// moving gates and announces every gate of the player's track that the crowd reaches.
class GateService final : public IGateService {
public:
    engine::Subscribable<const GateDefinition&>& OnGateTriggered() override { return _onGateTriggered; }
    engine::Subscribable<>& OnSetupGates() override { return _onSetupGates; }
    const std::vector<GateView*>& Gates() const override { return _gates; }
    const std::vector<GateView*>& OppositeGates() const override { return _oppositeGates; }
    std::size_t GateCount() const override { return _gates.size(); }
    GateState GateAt(std::size_t index) const override;
    int RowCount() const override { return static_cast<int>((_gates.size() + 1) / 2); }
    float RowZ(int row) const override;
    std::optional<engine::Vec3> NearestGatePosition(const engine::Vec3& position) override;
    std::optional<engine::Vec3> NearestOppositeGatePosition(const engine::Vec3& position) override;
    GateView* GetGate(const engine::Vec3& position) override;
    GateView* GetOppositeGate(const engine::Vec3& position) override;

    /// "+", "-", "x" or "÷"; nothing for a value outside the enumeration.
    static std::string GetSymbol(GateType type);
    /// The positive look for gates that grow the crowd, the negative one otherwise.
    std::shared_ptr<engine::Material> GetMaterial(const GateDefinition& gateDef) const;

private:
    friend class engine::ContainerAccess;

    // Materials are named by id in the config, so the asset registry is one of the collaborators.
    void Construct(const GateConfig& config, ICharacterService& characterService,
                   IPlayerService& playerService, IStagesService& stagesService, IPlayerLoop& playerLoop,
                   engine::Assets& assets, engine::Scene& scene, engine::SceneManager& scenes,
                   engine::Templates& templates, const engine::Time& time, engine::Random& random);

    void SetupGates(int id, const StageConfig& stage);
    void OnUpdateTick();
    void HandleMoving(GateView& gate);
    void HandleTriggering(std::size_t index);
    GateView* SetupGate(float x, float z, float yRotation);
    void ShowGate(GateView& gate, const GateDefinition& gateDef, float homeX);
    static GateView* GetClosestGate(const engine::Vec3& position, const std::vector<GateView*>& gates,
                                    const std::vector<float>& slotZs);

    const GateConfig* _config = nullptr;
    ICharacterService* _characterService = nullptr;
    IPlayerService* _playerService = nullptr;
    engine::Scene* _scene = nullptr;
    engine::SceneManager* _scenes = nullptr;
    engine::Templates* _templates = nullptr;
    const engine::Time* _time = nullptr;
    engine::Random* _random = nullptr;
    std::vector<GateView*> _gates;
    std::vector<GateView*> _oppositeGates;
    // Gates only ever move sideways, so the rows' z are kept for the nearest-gate queries.
    std::vector<float> _gateZs;
    std::vector<float> _oppositeGateZs;
    // Where each slot stands across the track; a moving gate leaves its slot wherever it stopped.
    std::vector<float> _gateXs;
    std::vector<float> _oppositeGateXs;
    // One finger takes one gate of a row: the panels of a row touch, so the second is out of play.
    std::vector<bool> _rowTaken;
    std::shared_ptr<engine::Material> _positiveMaterial;
    std::shared_ptr<engine::Material> _negativeMaterial;
    engine::Event<const GateDefinition&> _onGateTriggered;
    engine::Event<> _onSetupGates;
};

}  // namespace game

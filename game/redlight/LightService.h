#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Assets.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ILightService.h"

namespace engine {
class Component;
class ContainerAccess;
class GameObject;
class Material;
}  // namespace engine

namespace game {

class IGateService;
class IMovementService;
class IPlayerLoop;
class IStagesService;
class ITranslationService;
struct LightConfig;
struct SniperConfig;
struct StageConfig;

/// The light cycle: counts the gate rows the crowd has passed and, at the counts the stage lists,
/// blinks a warning, shows "STOP!", holds the red phase and shows "GO!". Reports the stage's progress
/// towards its next red light.
class LightService final : public ILightService {
public:
    engine::Subscribable<>& OnTriggerRedLight() override { return _onTriggerRedLight; }
    engine::Subscribable<>& OnEndRedLight() override { return _onEndRedLight; }
    engine::Subscribable<>& OnStartBlinking() override { return _onStartBlinking; }
    engine::Subscribable<float>& OnBlinkLight() override { return _onBlinkLight; }
    engine::Subscribable<int>& OnWarningDigit() override { return _onWarningDigit; }
    engine::Subscribable<>& OnGo() override { return _onGo; }
    bool isRedLight() const override { return _isRedLight; }

    void Register(LightView& light) override;
    void Register(LightTextView& text) override;

    /// The counts of the spawned stage that can trigger, in authored order (entries beyond the track's
    /// rows are dropped at spawn).
    const std::vector<int>& RedLightCounts() const { return _counts; }
    /// Red lights completed on this stage.
    int CompletedRedLights() const { return _index; }
    bool IsBlinking() const { return _isBlinking; }
    /// Red-light sequences still running.
    int RunningSequences() const;
    const std::shared_ptr<engine::Material>& LightMaterial() const { return _lightMat; }

private:
    friend class engine::ContainerAccess;

    void Construct(const LightConfig& config, const SniperConfig& sniperConfig, IGateService& gateService,
                   IMovementService& movementService, IStagesService& stagesService, IPlayerLoop& playerLoop,
                   engine::Assets& assets, engine::Scene& scene, engine::SceneManager& scenes,
                   engine::Tweens& tweens, const engine::Time& time, ITranslationService& translationService);

    void Reset(int id, const StageConfig& stage);
    void Kill(int id, bool success);
    void BuildRows();
    void SetupCurrentGate();
    void OnUpdateTick();
    void HandleCount();
    void HandleProgress();
    void HandleWarning();
    void StartSequence();
    void StopSequences();
    engine::Routine TriggerRedLight();
    /// The pop-up shows the translation of `code`.
    void ShowText(const char* code, engine::Color color);
    /// The lamp (the light's material and the interface image) shows `c` now.
    void PaintLamp(engine::Color c);
    float MoverZ() const;
    bool IsListed(int count) const;

    const LightConfig* _config = nullptr;
    const SniperConfig* _sniperConfig = nullptr;
    IStagesService* _stagesService = nullptr;
    IGateService* _gateService = nullptr;
    IMovementService* _movementService = nullptr;
    engine::Scene* _scene = nullptr;
    engine::SceneManager* _scenes = nullptr;
    engine::Tweens* _tweens = nullptr;
    const engine::Time* _time = nullptr;
    ITranslationService* _translationService = nullptr;
    std::shared_ptr<engine::Material> _lightMat;

    engine::Color _color;
    int _gateCount = 0;
    int _index = 0;
    float _currentGateZ = 0.0f;
    float _totalZ = 0.0f;
    engine::Event<> _onTriggerRedLight;
    engine::Event<> _onEndRedLight;
    engine::Event<> _onStartBlinking;
    engine::Event<float> _onBlinkLight;
    engine::Event<int> _onWarningDigit;
    engine::Event<> _onGo;
    /// The countdown digit last told, 0 outside a warning.
    int _warningDigit = 0;
    bool _isRedLight = false;
    bool _isBlinking = false;
    float _blinkingTimer = 0.0f;
    engine::Ref<LightView> _light;
    engine::Ref<LightTextView> _text;

    /// World z of every gate row, from the start of the track outward; built at the first spawn.
    std::vector<float> _rowZs;
    bool _rowsBuilt = false;
    std::vector<int> _counts;
    /// Runs the sequences while no text view is registered, so a run without an interface still
    /// gets its red lights.
    engine::GameObject* _fallbackHost = nullptr;
    struct Sequence {
        engine::Ref<engine::Component> host;
        engine::RoutineHandle handle;
    };
    std::vector<Sequence> _sequences;
};

}  // namespace game

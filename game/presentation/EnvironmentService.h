#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Assets.h"
#include "engine/render/PropertyId.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/IEnvironmentService.h"

namespace engine {
class ContainerAccess;
class Material;
}  // namespace engine

namespace game {

class EnvironmentBackgroundView;
class EnvironmentView;
class ICameraService;
class ILightService;
class IPlayerLoop;
class IPlayerService;
class IStagesService;
struct EnvironmentConfig;
struct EnvironmentDataConfig;
struct StageConfig;

/// The stage's surroundings: builds every environment the stage list names once, shows the current
/// one at each spawn with its backdrop and fog, and drives the red-light look of the authored materials.
class EnvironmentService final : public IEnvironmentService {
public:
    static constexpr engine::PropertyId kBlinkId = engine::PropertyId::Of("_Blink");
    static constexpr engine::PropertyId kFadeId = engine::PropertyId::Of("_Fade");
    static constexpr engine::PropertyId kStartPositionId = engine::PropertyId::Of("_StartPosition");
    static constexpr engine::PropertyId kEndPositionId = engine::PropertyId::Of("_EndPosition");
    static constexpr engine::PropertyId kPatternId = engine::PropertyId::Of("_Pattern");
    static constexpr engine::PropertyId kPatternSizeId = engine::PropertyId::Of("_PatternSize");
    static constexpr engine::PropertyId kPatternColorId = engine::PropertyId::Of("_PatternColor");
    static constexpr engine::PropertyId kSkyTopId = engine::PropertyId::Of("_TopColor");
    static constexpr engine::PropertyId kSkyHorizonId = engine::PropertyId::Of("_HorizonColor");

    /// The pieces of one environment, or null when it was never built (tests, the record editor).
    const std::array<EnvironmentView*, 3>* GetViews(const std::string& environmentId) const;
    /// Props built beside the tracks of one environment; 0 when it was never built.
    std::size_t PropCount(const std::string& environmentId) const;

private:
    friend class engine::ContainerAccess;

    // The tick dispatcher is part of the authored signature; nothing here runs per frame.
    void Construct(const EnvironmentConfig& config, IStagesService& stagesService,
                   ICameraService& cameraService, ILightService& lightService, IPlayerService& playerService,
                   IPlayerLoop& playerLoop, const std::vector<StageConfig>& stages, engine::Scene& scene,
                   engine::Templates& templates, engine::Tweens& tweens, engine::Assets& assets,
                   engine::RenderSettings& renderSettings);

    struct DataViews {
        const EnvironmentDataConfig* data = nullptr;
        /// 0 ground, 1 first side, 2 second side; a piece whose template failed stays null.
        std::array<EnvironmentView*, 3> views{};
        std::shared_ptr<engine::Material> backgroundMaterial;
        std::vector<std::shared_ptr<engine::Material>> patternMaterials;
        std::size_t propCount = 0;
    };

    void FindBackground(ICameraService& cameraService);
    void ResolveMaterials();
    void BuildViews(const std::vector<StageConfig>& stages);
    EnvironmentView* CreatePiece(const std::string& prefab, const engine::Vec3& position);
    void CreateProps(DataViews& views, std::size_t index);
    void ResolvePatternMaterials(DataViews& views, std::size_t index);
    static void PaintLook(const DataViews& views);
    const DataViews* Find(const std::string& environmentId) const;
    const std::vector<std::shared_ptr<engine::Material>>& DrivenMaterials() const;

    void HideAll();
    void OnStageSpawned(int id, const StageConfig& stage);
    void Blink(float step);
    void Fade(float value);
    void SetGroundPositions();

    const EnvironmentConfig* _config = nullptr;
    engine::Scene* _scene = nullptr;
    engine::Templates* _templates = nullptr;
    engine::Tweens* _tweens = nullptr;
    engine::Assets* _assets = nullptr;
    engine::RenderSettings* _renderSettings = nullptr;
    EnvironmentBackgroundView* _background = nullptr;
    ILightService* _lightService = nullptr;
    IPlayerService* _playerService = nullptr;
    // Few environments and looked up once per spawn, so a list in build order is enough.
    std::vector<std::pair<std::string, DataViews>> _dataViews;
    std::vector<std::shared_ptr<engine::Material>> _groundMaterials;
    std::vector<std::shared_ptr<engine::Material>> _environmentMaterials;
};

}  // namespace game

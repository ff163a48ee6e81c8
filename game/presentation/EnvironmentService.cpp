/*
 * Builds the scenery of every environment the stages name, then switches between them as stages
 * spawn. Construct does all the loading and instantiating up front and leaves everything hidden;
 * after that the service only reacts to events. A spawn hides all pieces, then shows and paints
 * those of the new stage's environment. Red-light events write shader properties on the driven
 * materials, a set picked from the config flags at each call.
 */
#include "game/presentation/EnvironmentService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/presentation/CameraView.h"
#include "game/presentation/EnvironmentBackgroundView.h"
#include "game/presentation/EnvironmentConfig.h"
#include "game/presentation/EnvironmentView.h"
#include "game/presentation/GroundPattern.h"
#include "game/presentation/PropLayout.h"
#include "game/shared/StageConfig.h"

namespace game {

namespace {
const engine::Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

// Keeps the addresses of its arguments, so the config and the engine objects must outlive the
// service. The stage list is only read during this call.
void EnvironmentService::Construct(const EnvironmentConfig& config, IStagesService& stagesService,
                                   ICameraService& cameraService, ILightService& lightService,
                                   IPlayerService& playerService, IPlayerLoop& /*playerLoop*/,
                                   const std::vector<StageConfig>& stages, engine::Scene& scene,
                                   engine::Templates& templates, engine::Tweens& tweens,
                                   engine::Assets& assets, engine::RenderSettings& renderSettings) {
    _config = &config;
    _scene = &scene;
    _templates = &templates;
    _tweens = &tweens;
    _assets = &assets;
    _renderSettings = &renderSettings;
    _lightService = &lightService;
    _playerService = &playerService;
    // The pieces must exist before HideAll can switch them off, and the materials must be resolved
    // before it can reset their fade. Subscribing comes last, so no handler meets a half-built
    // service.
    FindBackground(cameraService);
    ResolveMaterials();
    BuildViews(stages);
    HideAll();

    stagesService.OnStageSpawned().Subscribe(this, &EnvironmentService::OnStageSpawned);
    lightService.OnBlinkLight().Subscribe(this, &EnvironmentService::Blink);
    lightService.OnTriggerRedLight().Subscribe(this, [this] { Fade(1.0f); });
    lightService.OnEndRedLight().Subscribe(this, [this] { Fade(0.0f); });
    lightService.OnTriggerRedLight().Subscribe(this, &EnvironmentService::SetGroundPositions);
}

// The pointer leads into the list that BuildViews fills during construction; nothing adds to it
// later, so it stays valid as long as the service does.
const std::array<EnvironmentView*, 3>* EnvironmentService::GetViews(const std::string& environmentId) const {
    const DataViews* found = Find(environmentId);
    return found != nullptr ? &found->views : nullptr;
}

// Searches from the rig's distance part downwards, passing true to the search. A missing rig, part
// or view is not fatal: _background stays null and each spawn skips the backdrop.
void EnvironmentService::FindBackground(ICameraService& cameraService) {
    const CameraView* rig = cameraService.CameraView();
    if (rig != nullptr && rig->distanceTransform != nullptr)
        _background =
            rig->distanceTransform->GetGameObject().GetComponentInChildren<EnvironmentBackgroundView>(true);
    if (_background == nullptr)
        engine::log::Error(
            "EnvironmentService: the camera rig holds no EnvironmentBackgroundView on or under its distance "
            "part; "
            "stages set their fog but no backdrop");
}

void EnvironmentService::ResolveMaterials() {
    // Looks up each id and keeps only the materials found, so the output may be shorter than the
    // id list and its indices need not match. The field name and index, as in
    // "EnvironmentConfig.groundMaterials[2]", go along to tell the lookup where the id was
    // written.
    const auto resolve = [this](const std::vector<std::string>& ids, const char* field,
                                std::vector<std::shared_ptr<engine::Material>>& out) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const std::string where =
                std::string("EnvironmentConfig.") + field + "[" + std::to_string(i) + "]";
            if (auto material = _assets->Find<engine::Material>(ids[i], where))
                out.push_back(std::move(material));
        }
    };
    resolve(_config->groundMaterials, "groundMaterials", _groundMaterials);
    resolve(_config->environmentMaterials, "environmentMaterials", _environmentMaterials);
}

// Walks the stages rather than the environments, so an environment that no stage names is never
// instantiated.
void EnvironmentService::BuildViews(const std::vector<StageConfig>& stages) {
    for (std::size_t s = 0; s < stages.size(); ++s) {
        const std::string& id = stages[s].environment;
        // Stages that share an environment share its pieces: only one environment shows at a time.
        if (Find(id) != nullptr)
            continue;
        const EnvironmentDataConfig* data = nullptr;
        std::size_t index = 0;
        // The index is kept beyond the loop because the later lookups and messages use it to point
        // at the record.
        for (; index < _config->environments.size(); ++index)
            if (_config->environments[index].id == id) {
                data = &_config->environments[index];
                break;
            }
        if (data == nullptr) {
            engine::log::Error(
                "EnvironmentService: stage {} names environment \"{}\", which EnvironmentConfig.environments "
                "does not hold; that stage shows no ground, sides or backdrop",
                s, id);
            continue;
        }
        DataViews views;
        views.data = data;
        // The slot order is fixed: CreateProps takes slot 0 as the ground and slots 1 and 2 as the
        // sides.
        views.views[0] = CreatePiece(data->groundPrefab, _config->groundPosition);
        views.views[1] = CreatePiece(data->side1Prefab, _config->side1Position);
        views.views[2] = CreatePiece(data->side2Prefab, _config->side2Position);
        if (!data->backgroundMaterial.empty())
            views.backgroundMaterial = _assets->Find<engine::Material>(
                data->backgroundMaterial,
                "EnvironmentConfig.environments[" + std::to_string(index) + "].backgroundMaterial");
        ResolvePatternMaterials(views, index);
        // Needs the pieces already in their slots, since props are parented to them.
        CreateProps(views, index);
        _dataViews.emplace_back(id, std::move(views));
    }
}

// Returns null for an empty id or a failed template; callers store that null, and each loop over
// the pieces tests for it.
EnvironmentView* EnvironmentService::CreatePiece(const std::string& prefab, const engine::Vec3& position) {
    if (prefab.empty())
        return nullptr;
    // Instantiate reports an unknown id itself.
    engine::GameObject* piece = _templates->Instantiate(prefab, *_scene, position, kNoRotation);
    if (piece == nullptr)
        return nullptr;
    if (auto* view = piece->GetComponent<EnvironmentView>())
        return view;
    engine::log::Warning(
        "EnvironmentService: template \"{}\" carries no EnvironmentView; one is added so the piece can be "
        "shown and hidden",
        prefab);
    return &piece->AddComponent<EnvironmentView>();
}

std::size_t EnvironmentService::PropCount(const std::string& environmentId) const {
    const DataViews* found = Find(environmentId);
    return found != nullptr ? found->propCount : 0;
}

// Lays out one prop kind at a time into a reused buffer, then instantiates each placement as a
// child of a piece. Placements are a function of the config values passed in.
void EnvironmentService::CreateProps(DataViews& views, std::size_t index) {
    std::vector<PropPlacement> placements;
    for (std::size_t k = 0; k < views.data->props.size(); ++k) {
        const EnvironmentPropConfig& prop = views.data->props[k];
        placements.clear();
        LayOutProps(prop, _config->propsTrackEdge, _config->propsFromZ, _config->propsToZ, placements);
        for (const PropPlacement& at : placements) {
            // Each prop rides on the side piece it stands on, so it shows and hides with it.
            EnvironmentView* side = at.position.x < 0.0f ? views.views[1] : views.views[2];
            if (side == nullptr)
                side = views.views[0];
            if (side == nullptr) {
                engine::log::Error(
                    "EnvironmentService: environments[{}] has props but no piece to stand them on", index);
                return;
            }
            const engine::Quat turn = glm::angleAxis(at.yaw, engine::math::kUp);
            engine::GameObject* object = _templates->Instantiate(prop.prefab, *_scene, at.position, turn,
                                                                 &side->Object().GetTransform());
            // The template that failed once would fail for every other placement of this kind, so
            // the rest are skipped and the next kind is tried.
            if (object == nullptr)
                break;
            // Multiplies rather than replaces, which keeps the template's authored size: a local
            // scale of 2 with a placement scale of 1.2 gives 2.4.
            object->GetTransform().SetLocalScale(object->GetTransform().LocalScale() * at.scale);
            ++views.propCount;
        }
    }
}

// Ids that cannot be found are left out, so PaintLook can use every entry without a null check.
void EnvironmentService::ResolvePatternMaterials(DataViews& views, std::size_t index) {
    const std::vector<std::string>& ids = views.data->patternMaterials;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (auto material = _assets->Find<engine::Material>(
                ids[i], "EnvironmentConfig.environments[" + std::to_string(index) + "].patternMaterials[" +
                            std::to_string(i) + "]"))
            views.patternMaterials.push_back(std::move(material));
}

void EnvironmentService::PaintLook(const DataViews& views) {
    // Written at every spawn, so an edit of the record shows from the next stage on.
    const EnvironmentDataConfig& data = *views.data;
    // An unknown pattern name yields a negative index, which is raised to 0 before it reaches the
    // shader.
    const float pattern = static_cast<float>(std::max(GroundPatternIndex(data.groundPattern), 0));
    for (const auto& material : views.patternMaterials) {
        material->SetFloat(kPatternId, pattern);
        material->SetFloat(kPatternSizeId, data.patternSize);
        material->SetColor(kPatternColorId, data.patternColor);
    }
    if (views.backgroundMaterial != nullptr) {
        views.backgroundMaterial->SetColor(kSkyTopId, data.skyTopColor);
        views.backgroundMaterial->SetColor(kSkyHorizonId, data.skyHorizonColor);
    }
}

// Compares ids one by one and returns null for an environment that was not built. BuildViews also
// uses it to detect environments it has already handled.
const EnvironmentService::DataViews* EnvironmentService::Find(const std::string& environmentId) const {
    for (const auto& [id, views] : _dataViews)
        if (id == environmentId)
            return &views;
    return nullptr;
}

// Chooses the materials that the red light acts on, with colorGround taking precedence. The flags
// are read at every call, so blink, fade and reset all follow the config as it stands at that
// moment.
const std::vector<std::shared_ptr<engine::Material>>& EnvironmentService::DrivenMaterials() const {
    // Static because the function returns a reference, which must still be valid after the return
    // when neither flag is set.
    static const std::vector<std::shared_ptr<engine::Material>> kNone;
    if (_config->colorGround)
        return _groundMaterials;
    if (_config->colorEnvironment)
        return _environmentMaterials;
    return kNone;
}

// Goes through every environment, since the service keeps no record of which one is showing. It
// also ends the red-light look, so a stage that finishes in mid-fade does not pass it on to the
// next.
void EnvironmentService::HideAll() {
    for (auto& [id, entry] : _dataViews)
        for (EnvironmentView* view : entry.views)
            if (view != nullptr)
                view->Object().SetActive(false);
    for (const auto& material : DrivenMaterials()) {
        // A fade still running would undo the reset on its next step.
        _tweens->Kill(material.get());
        material->SetFloat(kFadeId, 0.0f);
    }
}

// Hiding comes first because environments differ from stage to stage; when two stages in a row
// share one, its pieces are simply switched off and on again.
void EnvironmentService::OnStageSpawned(int /*id*/, const StageConfig& stage) {
    HideAll();
    const DataViews* entry = Find(stage.environment);
    if (entry == nullptr)
        return;
    // Props are children of these pieces, so switching a piece also switches what stands on it.
    for (EnvironmentView* view : entry->views)
        if (view != nullptr)
            view->Object().SetActive(_config->showSides);
    PaintLook(*entry);
    if (_background != nullptr && _background->rendererCached != nullptr)
        _background->rendererCached->SetSharedMaterial(entry->backgroundMaterial);
    _renderSettings->fogColor = entry->data->fogColor;
}

// Passes the event's value straight to the shader without a tween; the light service sets the
// rhythm.
void EnvironmentService::Blink(float step) {
    for (const auto& material : DrivenMaterials())
        material->SetFloat(kBlinkId, step);
}

// Called with 1 when the red light starts and 0 when it ends. It names the same property as
// kFadeId, which is what lets HideAll reset it.
void EnvironmentService::Fade(float value) {
    for (const auto& material : DrivenMaterials())
        _tweens->FloatTo(material, "_Fade", value, _config->fadeDuration);
}

// Runs once per red light, so the band stays where the crowd was at that moment and does not
// follow it. With the default offsets, a crowd averaging z = 30 gets a band from 25 to 50. Only
// colorGround materials carry the band, hence the early return.
void EnvironmentService::SetGroundPositions() {
    if (!_config->colorGround)
        return;
    const engine::Vec3 average = _playerService->AveragePosition();
    const engine::Vec4 start(average + _config->startPositionShader, 0.0f);
    const engine::Vec4 end(average + _config->endPositionShader, 0.0f);
    for (const auto& material : _groundMaterials) {
        material->SetVector(kStartPositionId, start);
        material->SetVector(kEndPositionId, end);
    }
}

}  // namespace game

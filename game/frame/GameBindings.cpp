#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/RecordChecks.h"
#include "engine/di/Binding.h"
#include "engine/render/Assets.h"
#include "game/frame/ContentAssets.h"
#include "game/frame/InstallerRegistry.h"
#include "game/frame/PlayerLoop.h"
#include "game/frame/StagesInstaller.h"
#include "game/frame/interfaces/IAdsService.h"
#include "game/frame/interfaces/IAnimationService.h"
#include "game/frame/interfaces/IAnnouncementsService.h"
#include "game/frame/interfaces/ICameraService.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IEnemyService.h"
#include "game/frame/interfaces/IEnvironmentService.h"
#include "game/frame/interfaces/IFeatureUnlockService.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/IGoldService.h"
#include "game/frame/interfaces/IHapticFeedbackService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IMusicService.h"
#include "game/frame/interfaces/IPlayerControlService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IPlayerService.h"
#include "game/frame/interfaces/ISfxService.h"
#include "game/frame/interfaces/ISniperService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/frame/interfaces/ITranslationService.h"
#include "game/frame/interfaces/ITutorialService.h"
#include "game/frame/interfaces/IUnlockablesService.h"
#include "game/frame/interfaces/IZoomingService.h"
#include "game/presentation/AnimationConfig.h"
#include "game/presentation/AnimationService.h"
#include "game/presentation/AnnouncementsConfig.h"
#include "game/presentation/AnnouncementsService.h"
#include "game/presentation/CameraConfig.h"
#include "game/presentation/CameraService.h"
#include "game/presentation/EnvironmentConfig.h"
#include "game/presentation/EnvironmentService.h"
#include "game/presentation/ZoomingConfig.h"
#include "game/presentation/ZoomingService.h"
#include "game/redlight/LightConfig.h"
#include "game/redlight/LightService.h"
#include "game/redlight/SniperConfig.h"
#include "game/redlight/SniperService.h"
#include "game/run/CharacterConfig.h"
#include "game/run/CharacterService.h"
#include "game/run/ClashingConfig.h"
#include "game/run/ClashingService.h"
#include "game/run/EnemyConfig.h"
#include "game/run/EnemyService.h"
#include "game/run/GateConfig.h"
#include "game/run/GateService.h"
#include "game/run/MovementConfig.h"
#include "game/run/MovementService.h"
#include "game/run/PlayerConfig.h"
#include "game/run/PlayerControlConfig.h"
#include "game/run/PlayerControlService.h"
#include "game/run/PlayerService.h"
#include "game/translation/TranslationInstaller.h"
#include "game/ui/SettingsPagesConfig.h"
#if CROWDLIGHT_DEVTOOLS
#include "game/devtools/ScriptableInspectorInstaller.h"
#endif

// The container keys by complete types, so this one file sees every service and every type a Construct
// asks for.
namespace game {

namespace {

using engine::Binding;
using engine::FieldLimits;

// The installer is itself the record, read whole from the entry's "file".
std::unique_ptr<engine::Installer> MakeStagesInstaller(const nlohmann::ordered_json& entry,
                                                       const std::string& contentDir,
                                                       const engine::AssetLookup& assets,
                                                       std::string& error) {
    const nlohmann::ordered_json* file = InstallerRegistry::FileField(entry, "file", "installer", error);
    if (file == nullptr)
        return nullptr;
    const std::string path = contentDir + "/" + file->get<std::string>();
    auto installer = std::make_unique<StagesInstaller>();
    engine::DataResult read = engine::ReadRecordFile(path, *installer);
    if (read.ok) {
        const engine::DataResult checked = engine::CheckRecord(
            *installer, path, StagesInstaller::NamedAssets(), assets, StagesInstaller::Limits());
        if (!checked.ok)
            read = checked;
    }
    if (!InstallerRegistry::Accept(read, error))
        return nullptr;
    return installer;
}

// The record from the entry's "config" file, then the table it names.
std::unique_ptr<engine::Installer> MakeTranslationInstaller(const nlohmann::ordered_json& entry,
                                                            const std::string& contentDir,
                                                            const engine::AssetLookup& /*assets*/,
                                                            std::string& error) {
    const nlohmann::ordered_json* file = InstallerRegistry::FileField(entry, "config", "record", error);
    if (file == nullptr)
        return nullptr;
    auto installer = std::make_unique<TranslationInstaller>();
    const engine::DataResult read =
        engine::ReadRecordFile(contentDir + "/" + file->get<std::string>(), installer->config);
    if (!InstallerRegistry::Accept(read, error))
        return nullptr;
    if (!TranslationInstaller::LoadTable(*installer, contentDir, error))
        return nullptr;
    return installer;
}

#if CROWDLIGHT_DEVTOOLS
// The editor's list from the entry's "config"; Export learns from it where content lives.
std::unique_ptr<engine::Installer> MakeScriptableInspectorInstaller(const nlohmann::ordered_json& entry,
                                                                    const std::string& contentDir,
                                                                    const engine::AssetLookup& /*assets*/,
                                                                    std::string& error) {
    const nlohmann::ordered_json* file = InstallerRegistry::FileField(entry, "config", "record", error);
    if (file == nullptr)
        return nullptr;
    auto installer = std::make_unique<ScriptableInspectorInstaller>();
    if (!InstallerRegistry::Accept(
            engine::ReadRecordFile(contentDir + "/" + file->get<std::string>(), installer->config), error))
        return nullptr;
    installer->config.contentFolder = contentDir;
    return installer;
}
#endif

FieldLimits<CameraStateConfig> CameraStateLimits() {
    using S = CameraStateConfig;
    return FieldLimits<S>()
        .AtLeast(&S::movementChangeSpeed, 0.0f)
        .AtLeast(&S::distanceChangeSpeed, 0.0f)
        .AtLeast(&S::rotationChangeSpeed, 0.0f)
        .Holds(
            &S::clipping, [](const engine::Vec2& c) { return c.x > 0.0f && c.x < c.y; },
            "must have 0 < near (x) < far (y)")
        .AtLeast(&S::clippingChangeSpeed, 0.0f)
        .Within(&S::fieldOfView, 0.0f, 180.0f)
        .AtLeast(&S::fieldOfViewChangeSpeed, 0.0f);
}

// Every state the game eases the rig to, so none is first found missing in play.
bool HoldsEveryAskedState(const std::vector<CameraStateConfig>& states) {
    for (const char* id :
         {"MainMenu", "Gameplay", "Clashing", "StageFinishedSuccess", "StageFinishedFailure"})
        if (std::none_of(states.begin(), states.end(),
                         [id](const CameraStateConfig& s) { return s.stateId == id; }))
            return false;
    return true;
}

// Ceilings of what the authored records may ask the game to make: past them a typo would exhaust
// memory or lay out rows for ever.
constexpr int kMaxPoolMembers = 1000;
constexpr int kMaxBulletsPerGun = 64;
constexpr float kMinRowDistance = 1.0f;
constexpr int kMaxGateRows = 1000;

bool LaysFewRows(const GateConfig& c) {
    const float rows =
        std::max(c.endPosition.z - c.startPosition.z, c.enemyStartPosition.z - c.enemyEndPosition.z) /
        c.zDistance;
    return std::isfinite(rows) && rows <= static_cast<float>(kMaxGateRows);
}

}  // namespace

// Every installer the game scene's authored list may name, one line per feature.
InstallerRegistry InstallerRegistry::Game() {
    using namespace asset;
    InstallerRegistry r;
    r.Bind("PlayerLoopInstaller", Binding::Of<IPlayerLoop, PlayerLoop>().Eager());
    r.Register("StagesInstaller", &MakeStagesInstaller);
    r.Bind("PlayerControlInstaller",
           Binding::Of<IPlayerControlService, PlayerControlService, PlayerControlConfig>()
               .Eager()
               .Names(kKey, {"handledPhysicalButtons"})
               .Limits(FieldLimits<PlayerControlConfig>()
                           .Above(&PlayerControlConfig::joystickSize, 0.0f)
                           .AtLeast(&PlayerControlConfig::joystickDeadZone, 0.0f)));
    r.Bind("MovementInstaller", Binding::Of<IMovementService, MovementService, MovementConfig>()
                                    .Eager()
                                    .Names(kTemplate, {"prefab"})
                                    .Limits(FieldLimits<MovementConfig>()
                                                .AtLeast(&MovementConfig::forwardSpeed, 0.0f)
                                                .AtLeast(&MovementConfig::rightSpeed, 0.0f)
                                                .Ordered(&MovementConfig::minX, &MovementConfig::maxX)
                                                .AtLeast(&MovementConfig::winDistance, 0.0f)));
    r.Bind("CharacterInstaller", Binding::Of<ICharacterService, CharacterService, CharacterConfig>()
                                     .Eager()
                                     .Names(kTemplate, {"navigationGround"})
                                     .Limits(FieldLimits<CharacterConfig>()
                                                 .Within(&CharacterConfig::initialCount, 0, kMaxPoolMembers)
                                                 .AtLeast(&CharacterConfig::speed, 0.0f)
                                                 .Above(&CharacterConfig::spacingMultiplier, 0.0f)
                                                 .AtLeast(&CharacterConfig::separationWeight, 0.0f)
                                                 .Above(&CharacterConfig::collisionQueryRange, 0.0f)
                                                 .AtLeast(&CharacterConfig::pathOptimizationRange, 0.0f)
                                                 .Above(&CharacterConfig::maxAgentRadius, 0.0f)
                                                 .Above(&CharacterConfig::placementDistance, 0.0f)));
    r.Bind("GateInstaller", Binding::Of<IGateService, GateService, GateConfig>()
                                .Eager()
                                .Names(kTemplate, {"prefab"})
                                .Names(kMaterial, {"positiveMaterial", "negativeMaterial"})
                                .Limits(FieldLimits<GateConfig>()
                                            .AtLeast(&GateConfig::zDistance, kMinRowDistance)
                                            .Across(&GateConfig::zDistance, &LaysFewRows,
                                                    "lays out more than " + std::to_string(kMaxGateRows) +
                                                        " rows between the start and end positions")
                                            .AtLeast(&GateConfig::triggerDistance, 0.0f)
                                            .AtLeast(&GateConfig::sideMoveSpeed, 0.0f)
                                            .Within(&GateConfig::skipRate, 0.0f, 1.0f)));
    r.Bind("PlayerInstaller", Binding::Of<IPlayerService, PlayerService, PlayerConfig>()
                                  .Eager()
                                  .Names(kTemplate, {"prefabs", "counterPrefab"})
                                  .Limits(FieldLimits<PlayerConfig>().NotEmpty(&PlayerConfig::prefabs)));
    r.Bind("EnemyInstaller", Binding::Of<IEnemyService, EnemyService, EnemyConfig>()
                                 .Eager()
                                 .AlsoAsItself()
                                 .Names(kTemplate, {"prefabs", "counterPrefab"})
                                 .Limits(FieldLimits<EnemyConfig>()
                                             .NotEmpty(&EnemyConfig::prefabs)
                                             .AtLeast(&EnemyConfig::distance, 0.0f)
                                             .Within(&EnemyConfig::successRate, 0.0f, 1.0f)));
    // The trace reads the crowd sizes the clash began with.
    r.Bind("ClashingInstaller",
           Binding::Of<IClashingService, ClashingService, ClashingConfig>().Eager().AlsoAsItself().Limits(
               FieldLimits<ClashingConfig>()
                   .AtLeast(&ClashingConfig::minDuration, 0.0f)
                   .Ordered(&ClashingConfig::minDuration, &ClashingConfig::maxDuration)
                   .AtLeast(&ClashingConfig::waitUntilStart, 0.0f)
                   .AtLeast(&ClashingConfig::enemyWaitLimit, 0.0f)));
    // The trace and the bot read the light's own counters as well.
    r.Bind("LightInstaller", Binding::Of<ILightService, LightService, LightConfig>()
                                 .Eager()
                                 .AlsoAsItself()
                                 .Names(kMaterial, {"lightMat"})
                                 .Limits(FieldLimits<LightConfig>()
                                             .AtLeast(&LightConfig::speed, 0.0f)
                                             .AtLeast(&LightConfig::blinkingSpeed, 0.0f)
                                             .AtLeast(&LightConfig::waitAfterTriggeringGate, 0.0f)
                                             .AtLeast(&LightConfig::waitBeforeRedLight, 0.0f)
                                             .AtLeast(&LightConfig::redLightDuration, 0.0f)
                                             .AtLeast(&LightConfig::scaleDuration, 0.0f)));
    // The trace follows the kills.
    r.Bind("SniperInstaller",
           Binding::Of<ISniperService, SniperService, SniperConfig>()
               .Eager()
               .AlsoAsItself()
               .Names(kTemplate, {"prefab", "sniperBulletPrefab"})
               .Limits(FieldLimits<SniperConfig>()
                           .Within(&SniperConfig::bulletsPerSniper, 1, kMaxBulletsPerGun)
                           .AtLeast(&SniperConfig::bulletWait, 0.0f)
                           .Ordered(&SniperConfig::bulletMinSpeed, &SniperConfig::bulletMaxSpeed)
                           .AtLeast(&SniperConfig::bulletDuration, 0.0f)
                           .Above(&SniperConfig::killMinRate, 0.0f)
                           .Ordered(&SniperConfig::killMinRate, &SniperConfig::killMaxRate)));
    r.Bind(
        "CameraInstaller",
        Binding::Of<ICameraService, CameraService, CameraConfig>()
            .Eager()
            .Names(kTemplate, {"cameraViewPrefab"})
            .Limits(FieldLimits<CameraConfig>()
                        .Holds(&CameraConfig::cameraStates, &HoldsEveryAskedState,
                               "must hold the states MainMenu, Gameplay, Clashing, StageFinishedSuccess and "
                               "StageFinishedFailure")
                        .Each(&CameraConfig::cameraStates, CameraStateLimits())));
    r.Bind("ZoomingInstaller", Binding::Of<IZoomingService, ZoomingService, ZoomingConfig>().Eager().Limits(
                                   FieldLimits<ZoomingConfig>().Above(&ZoomingConfig::maxDistance, 0.0f)));
    r.Bind(
        "EnvironmentInstaller",
        Binding::Of<IEnvironmentService, EnvironmentService, EnvironmentConfig>()
            .Eager()
            .Names(kTemplate,
                   {"environments.groundPrefab", "environments.side1Prefab", "environments.side2Prefab"})
            .Names(kMaterial, {"groundMaterials", "environmentMaterials", "environments.backgroundMaterial"})
            .Limits(FieldLimits<EnvironmentConfig>().AtLeast(&EnvironmentConfig::fadeDuration, 0.0f)));
    r.Bind("AnimationInstaller", Binding::Of<IAnimationService, AnimationService, AnimationConfig>().Eager());
    r.Bind("AnnouncementsInstaller",
           Binding::Of<IAnnouncementsService, AnnouncementsService, AnnouncementsConfig>().Eager().Names(
               kTemplate, {"labelPrefab"}));
    r.Register("TranslationInstaller", &MakeTranslationInstaller);
    // The settings window's page addresses; there is no service behind them.
    r.Bind("SettingsPagesInstaller", Binding::OfRecord<SettingsPagesConfig>());
#if CROWDLIGHT_DEVTOOLS
    r.Register("ScriptableInspectorInstaller", &MakeScriptableInspectorInstaller);
#else
    // The record editor is left out of this build; its line in core.json binds nothing.
    r.Bind("ScriptableInspectorInstaller", Binding::OfRecord<engine::NoRecord>());
#endif
    return r;
}

}  // namespace game

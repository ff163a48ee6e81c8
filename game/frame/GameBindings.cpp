#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/di/Binding.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Assets.h"
#include "game/audio/FeedbackConfig.h"
#include "game/audio/FeedbackService.h"
#include "game/audio/MusicConfig.h"
#include "game/audio/MusicService.h"
#include "game/audio/SfxConfig.h"
#include "game/audio/SfxService.h"
#include "game/features/FeatureUnlockService.h"
#include "game/features/FeaturesUnlockConfig.h"
#include "game/frame/InstallerRegistry.h"
#include "game/frame/RecordInstallers.h"
#include "game/gold/GoldConfig.h"
#include "game/gold/GoldService.h"
#include "game/haptics/HapticFeedbackConfig.h"
#include "game/haptics/HapticFeedbackService.h"
#include "game/interfaces/IAdsService.h"
#include "game/interfaces/IAnimationService.h"
#include "game/interfaces/IAnnouncementsService.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IClashingService.h"
#include "game/interfaces/ICrowdSkinService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IEnvironmentService.h"
#include "game/interfaces/IFeatureUnlockService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IGoldService.h"
#include "game/interfaces/IHapticFeedbackService.h"
#include "game/interfaces/ILightService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IMusicService.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/ISfxService.h"
#include "game/interfaces/ISniperService.h"
#include "game/interfaces/IStagesService.h"
#include "game/interfaces/ITranslationService.h"
#include "game/interfaces/ITutorialService.h"
#include "game/interfaces/IUnlockablesService.h"
#include "game/interfaces/IZoomingService.h"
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
#include "game/progression/CrowdSkinConfig.h"
#include "game/progression/CrowdSkinService.h"
#include "game/publisher/AdsConfig.h"
#include "game/publisher/AdsService.h"
#include "game/publisher/AnalyticsService.h"
#include "game/publisher/VornRemoteConfig.h"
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
#include "game/stages/PlayerLoop.h"
#include "game/tutorial/CTRHandConfig.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialService.h"
#include "game/ui/SettingsPagesConfig.h"

// The container keys by complete types, so this one file sees every service and every type a Construct
// asks for.
namespace game {

using engine::Binding;

// Every installer the game scene's authored list may name, one line per feature. What a record must
// name and hold to be loaded sits beside the record (its NamedAssets() and Limits()).
InstallerRegistry InstallerRegistry::Game() {
    InstallerRegistry r;
    r.Bind("PlayerLoopInstaller", Binding::Of<IPlayerLoop, PlayerLoop>().Eager());
    r.Register("StagesInstaller", &MakeStagesInstaller);
    r.Bind("PlayerControlInstaller",
           Binding::Of<IPlayerControlService, PlayerControlService, PlayerControlConfig>().Eager());
    r.Bind("MovementInstaller", Binding::Of<IMovementService, MovementService, MovementConfig>().Eager());
    r.Bind("CharacterInstaller", Binding::Of<ICharacterService, CharacterService, CharacterConfig>().Eager());
    r.Bind("GateInstaller", Binding::Of<IGateService, GateService, GateConfig>().Eager());
    r.Bind("PlayerInstaller", Binding::Of<IPlayerService, PlayerService, PlayerConfig>().Eager());
    r.Bind("EnemyInstaller", Binding::Of<IEnemyService, EnemyService, EnemyConfig>().Eager().AlsoAsItself());
    // The trace reads the crowd sizes the clash began with.
    r.Bind("ClashingInstaller",
           Binding::Of<IClashingService, ClashingService, ClashingConfig>().Eager().AlsoAsItself());
    // The trace and the bot read the light's own counters as well.
    r.Bind("LightInstaller", Binding::Of<ILightService, LightService, LightConfig>().Eager().AlsoAsItself());
    // The trace follows the kills.
    r.Bind("SniperInstaller",
           Binding::Of<ISniperService, SniperService, SniperConfig>().Eager().AlsoAsItself());
    r.Bind("CameraInstaller", Binding::Of<ICameraService, CameraService, CameraConfig>().Eager());
    r.Bind("ZoomingInstaller", Binding::Of<IZoomingService, ZoomingService, ZoomingConfig>().Eager());
    r.Bind("EnvironmentInstaller",
           Binding::Of<IEnvironmentService, EnvironmentService, EnvironmentConfig>().Eager().AlsoAsItself());
    r.Bind("AnimationInstaller", Binding::Of<IAnimationService, AnimationService, AnimationConfig>().Eager());
    r.Bind("AnnouncementsInstaller",
           Binding::Of<IAnnouncementsService, AnnouncementsService, AnnouncementsConfig>().Eager());
    r.Register("TranslationInstaller", &MakeTranslationInstaller);
    // The settings window's page addresses; there is no service behind them.
    r.Bind("SettingsPagesInstaller", Binding::OfRecord<SettingsPagesConfig>());
    r.Bind("GoldInstaller", Binding::Of<IGoldService, GoldService, GoldConfig>());
    r.Register("UnlockablesInstaller", &MakeUnlockablesInstaller);
    r.Bind("CrowdSkinsInstaller",
           Binding::Of<ICrowdSkinService, CrowdSkinService, CrowdSkinsConfig>().Eager());
    // The trace hears every theme, effect and vibration request.
    r.BindGroup(
        "AudioInstaller",
        {InstallerRegistry::Line(
             "musicConfig", Binding::Of<IMusicService, MusicService, MusicConfig>().Eager().AlsoAsItself()),
         InstallerRegistry::Line("sfxConfig",
                                 Binding::Of<ISfxService, SfxService, SfxConfig>().Eager().AlsoAsItself()),
         // The run's moments, heard and felt.
         InstallerRegistry::Line("feedbackConfig",
                                 Binding::Of<FeedbackService, FeedbackService, FeedbackConfig>().Eager())});
    r.Bind("HapticFeedbackInstaller",
           Binding::Of<IHapticFeedbackService, HapticFeedbackService, HapticFeedbackConfig>()
               .Eager()
               .AlsoAsItself());
    // The flags the start-up scene resolved, the same record it holds.
    r.Bind("VornRemoteConfigInstaller", Binding::OfRecord<VornRemoteConfig>());
    // Created at the first request, which analytics makes as the container starts.
    r.Bind("AdsInstaller", Binding::Of<IAdsService, AdsService, AdsConfig>());
    r.Bind("AnalyticsInstaller", Binding::Of<AnalyticsService, AnalyticsService>().Eager());
    // The trace follows the steps shown and ended.
    r.Bind("TutorialInstaller",
           Binding::Of<ITutorialService, TutorialService, TutorialConfig>().Eager().AlsoAsItself());
    r.Bind("CTRHandInstaller", Binding::OfRecord<CTRHandConfig>());
    // The trace follows the features announced.
    r.Bind("FeatureUnlockInstaller",
           Binding::Of<IFeatureUnlockService, FeatureUnlockService, FeaturesUnlockConfig>()
               .Eager()
               .AlsoAsItself());
#if CROWDLIGHT_DEVTOOLS
    r.Register("ScriptableInspectorInstaller", &MakeScriptableInspectorInstaller);
#else
    // The record editor is left out of this build; its line in core.json binds nothing.
    r.Bind("ScriptableInspectorInstaller", Binding::OfRecord<engine::NoRecord>());
#endif
    return r;
}

}  // namespace game

/*
 * Builds the table that turns an installer name from core.json into a configured installer, tying
 * each service interface to its class, its record, the assets that record names and the limits of
 * its fields. Most features need only a binding line; the few whose loading takes extra steps have
 * a function of their own, which reads the file, checks it and returns null with the reason in
 * error. The helper predicates judge rules that span a whole list or several fields, and are
 * passed into the limits. All of this runs while content is read, so a bad record is reported
 * before any service exists.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/data/RecordChecks.h"
#include "engine/di/Binding.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Assets.h"
#include "game/audio/MusicConfig.h"
#include "game/audio/MusicService.h"
#include "game/audio/SfxConfig.h"
#include "game/audio/SfxService.h"
#include "game/features/FeatureUnlockService.h"
#include "game/features/FeaturesUnlockConfig.h"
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
#include "game/frame/interfaces/ICrowdSkinService.h"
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
#include "game/gold/GoldConfig.h"
#include "game/gold/GoldService.h"
#include "game/haptics/HapticFeedbackConfig.h"
#include "game/haptics/HapticFeedbackService.h"
#include "game/presentation/AnimationConfig.h"
#include "game/presentation/AnimationService.h"
#include "game/presentation/AnnouncementsConfig.h"
#include "game/presentation/AnnouncementsService.h"
#include "game/presentation/CameraConfig.h"
#include "game/presentation/CameraService.h"
#include "game/presentation/EnvironmentConfig.h"
#include "game/presentation/EnvironmentService.h"
#include "game/presentation/GroundPattern.h"
#include "game/presentation/ZoomingConfig.h"
#include "game/presentation/ZoomingService.h"
#include "game/progression/CrowdSkinConfig.h"
#include "game/progression/CrowdSkinService.h"
#include "game/progression/UnlockablesInstaller.h"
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
#include "game/translation/TranslationInstaller.h"
#include "game/tutorial/CTRHandConfig.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialService.h"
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
    // The entry holds only a file name, relative to the content folder. On any null return the
    // caller prints error, so each failing path here has to go through a helper that is given it.
    const nlohmann::ordered_json* file = InstallerRegistry::FileField(entry, "file", "installer", error);
    if (file == nullptr)
        return nullptr;
    const std::string path = contentDir + "/" + file->get<std::string>();
    auto installer = std::make_unique<StagesInstaller>();
    // The file is read straight into the installer, as there is no separate config member. The
    // limits and asset names are checked only after a successful read, since a half-filled record
    // would report problems that come from the read itself.
    engine::DataResult read = engine::ReadRecordFile(path, *installer);
    if (read.ok) {
        const engine::DataResult checked = engine::CheckRecord(
            *installer, path, StagesInstaller::NamedAssets(), assets, StagesInstaller::Limits());
        // A failed check takes the place of the read result, so the single Accept below handles
        // both kinds of failure.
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
    // The file name sits under "config" here, while the stages entry uses "file"; the word
    // "record" is passed in place of "installer" to describe what was expected.
    const nlohmann::ordered_json* file = InstallerRegistry::FileField(entry, "config", "record", error);
    if (file == nullptr)
        return nullptr;
    // This record is read without CheckRecord, which is why the asset lookup goes unused.
    auto installer = std::make_unique<TranslationInstaller>();
    const engine::DataResult read =
        engine::ReadRecordFile(contentDir + "/" + file->get<std::string>(), installer->config);
    if (!InstallerRegistry::Accept(read, error))
        return nullptr;
    // The table comes second because the record just read decides which one to load. Its failure
    // drops the whole installer, so translation is not bound with a record but no table.
    if (!TranslationInstaller::LoadTable(*installer, contentDir, error))
        return nullptr;
    return installer;
}

// The catalogue from the entry's "config" file, checked; lists that disagree are allowed but warned of.
std::unique_ptr<engine::Installer> MakeUnlockablesInstaller(const nlohmann::ordered_json& entry,
                                                            const std::string& contentDir,
                                                            const engine::AssetLookup& assets,
                                                            std::string& error) {
    // The steps are those of the stages function, but the record lives in the installer's config
    // member, and a cross-check of its lists is added at the end.
    const nlohmann::ordered_json* file = InstallerRegistry::FileField(entry, "config", "record", error);
    if (file == nullptr)
        return nullptr;
    const std::string path = contentDir + "/" + file->get<std::string>();
    auto installer = std::make_unique<UnlockablesInstaller>();
    engine::DataResult read = engine::ReadRecordFile(path, installer->config);
    if (read.ok) {
        const engine::DataResult checked =
            engine::CheckRecord(installer->config, path, UnlockablesInstaller::NamedAssets(), assets,
                                UnlockablesInstaller::Limits());
        // The lists are compared only once the record has passed its own checks. A disagreement
        // goes into the warning and leaves ok untouched, so loading continues. It is appended
        // rather than assigned: with an earlier warning "a", the text becomes "a; path:
        // disagreements", and without one the separator is left out.
        if (!checked.ok)
            read = checked;
        else if (const std::string disagreements = UnlockablesInstaller::Disagreements(installer->config);
                 !disagreements.empty())
            read.warning += (read.warning.empty() ? "" : "; ") + path + ": " + disagreements;
    }
    if (!InstallerRegistry::Accept(read, error))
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
    // As with translation, only the read itself can fail here; no limits or asset names are
    // checked.
    auto installer = std::make_unique<ScriptableInspectorInstaller>();
    if (!InstallerRegistry::Accept(
            engine::ReadRecordFile(contentDir + "/" + file->get<std::string>(), installer->config), error))
        return nullptr;
    // Set after the read, so the folder actually in use wins over any value the file may carry for
    // it.
    installer->config.contentFolder = contentDir;
    return installer;
}
#endif

// The limits of a single camera state, applied to each entry of cameraStates by the camera's
// binding below. The change speeds may be zero but not negative.
FieldLimits<CameraStateConfig> CameraStateLimits() {
    using S = CameraStateConfig;
    // The clipping rule takes both planes together, because neither can be judged alone: (0.1,
    // 200) passes, (0, 200) fails on the near plane and (50, 20) fails because far lies before
    // near.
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

// Every environment's sky, props and ground pattern: what could never draw stops loading.
FieldLimits<EnvironmentDataConfig> EnvironmentLimits() {
    using E = EnvironmentDataConfig;
    using P = EnvironmentPropConfig;
    // The limits nest: this set is applied to each environment, and the inner one to each of its
    // props. The floor of 4 on every, with at most 8 props per environment, bounds how much one
    // record can ask for. Requiring minScale above zero and ordered with maxScale keeps both
    // scales positive. The pattern name is tested by the same lookup that gives its index, a
    // negative index meaning an unknown name, so a new pattern must also be added to the message.
    return FieldLimits<E>()
        .AtMostItems(&E::props, 8)
        .Each(&E::props, FieldLimits<P>()
                             .AtLeast(&P::every, 4.0f)
                             .AtLeast(&P::nearEdge, 0.0f)
                             .Ordered(&P::nearEdge, &P::farEdge)
                             .Above(&P::minScale, 0.0f)
                             .Ordered(&P::minScale, &P::maxScale))
        .Holds(
            &E::groundPattern, [](const std::string& name) { return GroundPatternIndex(name) >= 0; },
            "must be one of none, stripes, ripples, tiles")
        .Above(&E::patternSize, 0.0f);
}

// Every state the game eases the rig to, so none is first found missing in play.
bool HoldsEveryAskedState(const std::vector<CameraStateConfig>& states) {
    // Only presence is tested: extra states and repeated ids pass, and an empty list fails at the
    // first name. The ids here have to match those in the message at the camera's binding, which
    // is written out separately.
    for (const char* id :
         {"MainMenu", "Gameplay", "Clashing", "StageFinishedSuccess", "StageFinishedFailure"})
        if (std::none_of(states.begin(), states.end(),
                         [id](const CameraStateConfig& s) { return s.stateId == id; }))
            return false;
    // Reached only when each of the five ids was found at least once.
    return true;
}

// Ceilings of what the authored records may ask the game to make: past them a typo would exhaust
// memory or lay out rows for ever.
constexpr int kMaxPoolMembers = 1000;
// Upper end of the range for bulletsPerSniper; the lower end is 1, so a gun cannot be authored
// without bullets.
constexpr int kMaxBulletsPerGun = 64;
// Lower bound of a gate record's zDistance. It keeps the spacing positive, which the row count
// below relies on as its divisor.
constexpr float kMinRowDistance = 1.0f;
// Compared with a computed row count rather than with a single field, since the count depends on
// the positions and the spacing together.
constexpr int kMaxGateRows = 1000;

// Judges the whole gate record, because the number of rows follows from five of its fields. Gates
// are measured from start to end and enemies from end to start, as the enemy start has the larger
// z in a valid record; the longer of the two spans decides. With spans of 3000 and 2400 and a
// spacing of 2, the result is 1500 rows and the record is refused; a spacing of 10 gives 300 and
// passes.
bool LaysFewRows(const GateConfig& c) {
    const float rows =
        std::max(c.endPosition.z - c.startPosition.z, c.enemyStartPosition.z - c.enemyEndPosition.z) /
        c.zDistance;
    // A spacing of zero gives infinity or NaN, which isfinite turns down. A negative spacing would
    // turn a long span into a small negative count and pass, so the separate minimum on zDistance
    // is needed beside this test.
    return std::isfinite(rows) && rows <= static_cast<float>(kMaxGateRows);
}

// Every one of the seven patterns has exactly one rumble, so none is first found missing in play.
bool HoldsEveryPatternOnce(const std::vector<HapticEnvelope>& envelopes) {
    // The patterns come from the enum's Boost.Describe data, so an enumerator that is added and
    // described is required here without a change to this function. Each one is handed to the
    // lambda as a type whose value member is the enumerator.
    bool once = true;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<HapticPattern>>([&](auto pattern) {
        // Comparing the count with 1 catches a missing pattern and a doubled one alike. Once a
        // pattern has failed, the short circuit skips counting for the rest, as mp_for_each itself
        // cannot stop early.
        once = once && std::count_if(envelopes.begin(), envelopes.end(), [&](const HapticEnvelope& e) {
                           return e.pattern == pattern.value;
                       }) == 1;
    });
    return once;
}

// A step that pauses with nothing on screen would leave no button to end it.
bool EveryStepShowsSomething(const std::vector<TutorialStateConfig>& states) {
    // One of the two flags is enough. An empty list passes, so a tutorial without steps is a valid
    // record.
    return std::all_of(states.begin(), states.end(),
                       [](const TutorialStateConfig& s) { return s.showWindow || s.showPopUp; });
}

// GetPreviousAndNextFeatureForStage stops at the first milestone above the stage and so depends on
// this order. With milestones listed as 7, 3, stage 4 would stop at 7 and report no previous one,
// although 3 has been reached.
bool InStageOrder(const std::vector<FeatureUnlockConfig>& features) {
    return std::is_sorted(features.begin(), features.end(),
                          [](const FeatureUnlockConfig& a, const FeatureUnlockConfig& b) {
                              // A strict comparison lets two milestones share a stage; the later
                              // of the two is then the one returned as previous.
                              return a.showOnLevel < b.showOnLevel;
                          });
}

}  // namespace

// Every installer the game scene's authored list may name, one line per feature.
InstallerRegistry InstallerRegistry::Game() {
    using namespace asset;
    // The strings are matched against the "type" of the entries in core.json, so renaming one
    // means changing the content as well. Bind takes a described binding, Register a function that
    // loads the installer itself, and BindGroup several records under one name.
    InstallerRegistry r;
    // There is no record behind the loop, so its binding has neither asset names nor limits. Eager
    // has the service created when the container starts instead of at the first request for it.
    r.Bind("PlayerLoopInstaller", Binding::Of<IPlayerLoop, PlayerLoop>().Eager());
    // Registered with its own function because the record is read into the installer, which a
    // binding line with a separate config type does not express.
    r.Register("StagesInstaller", &MakeStagesInstaller);
    // The button names are checked as keys, so a misspelt one is reported while loading instead of
    // simply never responding. The joystick needs a size above zero, but its dead zone may be
    // zero.
    r.Bind("PlayerControlInstaller",
           Binding::Of<IPlayerControlService, PlayerControlService, PlayerControlConfig>()
               .Eager()
               .Names(kKey, {"handledPhysicalButtons"})
               .Limits(FieldLimits<PlayerControlConfig>()
                           .Above(&PlayerControlConfig::joystickSize, 0.0f)
                           .AtLeast(&PlayerControlConfig::joystickDeadZone, 0.0f)));
    // Speeds and the win distance may be zero. The side limits are compared only with each other,
    // so both may be negative, as for a track that lies left of the centre.
    r.Bind("MovementInstaller", Binding::Of<IMovementService, MovementService, MovementConfig>()
                                    .Eager()
                                    .Names(kTemplate, {"prefab"})
                                    .Limits(FieldLimits<MovementConfig>()
                                                .AtLeast(&MovementConfig::forwardSpeed, 0.0f)
                                                .AtLeast(&MovementConfig::rightSpeed, 0.0f)
                                                .Ordered(&MovementConfig::minX, &MovementConfig::maxX)
                                                .AtLeast(&MovementConfig::winDistance, 0.0f)));
    // The starting count has a ceiling as well as a floor, since it decides how many members are
    // made. Fields that must be above zero are kept apart from those where zero is a usable
    // setting, such as the speed and the separation weight.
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
    // The two rules on zDistance work together. The minimum of 1 does not bound the rows by
    // itself: a span of 1000 at that spacing gives exactly 1000 rows and passes, while a span of
    // 1200 is refused by LaysFewRows. The ceiling is built into the message from the constant, so
    // the text follows when the number changes.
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
    // The template check covers the ids that are listed; NotEmpty is what refuses a list with none
    // in it. The counter template is named in the same call, as both fields hold template ids.
    r.Bind("PlayerInstaller", Binding::Of<IPlayerService, PlayerService, PlayerConfig>()
                                  .Eager()
                                  .Names(kTemplate, {"prefabs", "counterPrefab"})
                                  .Limits(FieldLimits<PlayerConfig>().NotEmpty(&PlayerConfig::prefabs)));
    // AlsoAsItself makes the service available under its own class as well as its interface, for
    // code that needs members the interface does not offer. The success rate is a fraction, so
    // 0.25 is accepted and 25 is refused.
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
    // Holds looks at the list as a whole for the five states, and Each then applies the limits to
    // the individual entries. An extra state is therefore allowed, but its numbers still have to
    // be in range.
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
    // A maximum distance of exactly zero is refused along with negative ones.
    r.Bind("ZoomingInstaller", Binding::Of<IZoomingService, ZoomingService, ZoomingConfig>().Eager().Limits(
                                   FieldLimits<ZoomingConfig>().Above(&ZoomingConfig::maxDistance, 0.0f)));
    // A dotted name walks into nested records: "environments.props.prefab" reaches the prefab of
    // each prop in each environment. A field added to those records that holds an asset id needs
    // its path listed here, or a wrong id will not be noticed while loading. The limits follow the
    // same nesting through EnvironmentLimits.
    r.Bind(
        "EnvironmentInstaller",
        Binding::Of<IEnvironmentService, EnvironmentService, EnvironmentConfig>()
            .Eager()
            .Names(kTemplate,
                   {"environments.groundPrefab", "environments.side1Prefab", "environments.side2Prefab"})
            .Names(kMaterial, {"groundMaterials", "environmentMaterials", "environments.backgroundMaterial"})
            .Names(kTemplate, {"environments.props.prefab"})
            .Names(kMaterial, {"environments.patternMaterials"})
            .AlsoAsItself()
            .Limits(FieldLimits<EnvironmentConfig>()
                        .AtLeast(&EnvironmentConfig::fadeDuration, 0.0f)
                        .Ordered(&EnvironmentConfig::propsFromZ, &EnvironmentConfig::propsToZ)
                        .Each(&EnvironmentConfig::environments, EnvironmentLimits())));
    // With no names or limits given, this line adds no checks beyond reading the record.
    r.Bind("AnimationInstaller", Binding::Of<IAnimationService, AnimationService, AnimationConfig>().Eager());
    // The label template is the only asset declared here; no field limits are set.
    r.Bind("AnnouncementsInstaller",
           Binding::Of<IAnnouncementsService, AnnouncementsService, AnnouncementsConfig>().Eager().Names(
               kTemplate, {"labelPrefab"}));
    // A function of its own is needed because a second file, the table, has to be loaded after the
    // record.
    r.Register("TranslationInstaller", &MakeTranslationInstaller);
    // The settings window's page addresses; there is no service behind them.
    r.Bind("SettingsPagesInstaller", Binding::OfRecord<SettingsPagesConfig>());
    // Without Eager, the service is created when something first asks for it. The amounts may be
    // zero, so a stage that pays nothing is valid, but a negative one, which would take gold away
    // as a reward, is refused.
    r.Bind("GoldInstaller", Binding::Of<IGoldService, GoldService, GoldConfig>().Limits(
                                FieldLimits<GoldConfig>()
                                    .AtLeast(&GoldConfig::startingGold, 0)
                                    .AtLeast(&GoldConfig::stageSuccessGold, 0)
                                    .AtLeast(&GoldConfig::stageFailureGold, 0)));
    // Loaded by its own function for the comparison of its lists, which ends in a warning; the
    // limits of a binding can only accept or refuse.
    r.Register("UnlockablesInstaller", &MakeUnlockablesInstaller);
    // Created as the container starts, with no asset names or limits declared for its record.
    r.Bind("CrowdSkinsInstaller",
           Binding::Of<ICrowdSkinService, CrowdSkinService, CrowdSkinsConfig>().Eager());
    // The trace hears every theme, effect and vibration request.
    r.BindGroup(
        "AudioInstaller",
        {InstallerRegistry::Line(
             "musicConfig", Binding::Of<IMusicService, MusicService, MusicConfig>()
                                .Eager()
                                .AlsoAsItself()
                                .Names(kAudioClip, {"themeMainMenu", "themeGameplay"})
                                .Limits(FieldLimits<MusicConfig>().Within(&MusicConfig::volume, 0.0f, 1.0f))),
         InstallerRegistry::Line(
             "sfxConfig", Binding::Of<ISfxService, SfxService, SfxConfig>().Eager().AlsoAsItself().Names(
                              kAudioClip, {"tapPositive", "tapNegative", "tapPurchase", "stageSuccess",
                                           "stageFailure"}))});
    // The list rule and the entry rules cover different mistakes: the first makes sure each
    // pattern has a single envelope, the second that each envelope can be played. Strength may be
    // zero, but the length must be above it. An interval of zero is accepted too.
    r.Bind("HapticFeedbackInstaller",
           Binding::Of<IHapticFeedbackService, HapticFeedbackService, HapticFeedbackConfig>()
               .Eager()
               .AlsoAsItself()
               .Limits(FieldLimits<HapticFeedbackConfig>()
                           .AtLeast(&HapticFeedbackConfig::minimumHapticInterval, 0.0f)
                           .Holds(&HapticFeedbackConfig::envelopes, &HoldsEveryPatternOnce,
                                  "must hold one envelope for each of the seven patterns")
                           .Each(&HapticFeedbackConfig::envelopes,
                                 FieldLimits<HapticEnvelope>()
                                     .Within(&HapticEnvelope::strength, 0.0f, 1.0f)
                                     .Above(&HapticEnvelope::seconds, 0.0f))));
    // The flags the start-up scene resolved, the same record it holds.
    r.Bind("VornRemoteConfigInstaller", Binding::OfRecord<VornRemoteConfig>());
    // Created at the first request, which analytics makes as the container starts.
    r.Bind("AdsInstaller", Binding::Of<IAdsService, AdsService, AdsConfig>().Limits(
                               FieldLimits<AdsConfig>().AtLeast(&AdsConfig::multiplyGoldFactor, 1)));
    // The class stands as its own interface, so it is requested by its concrete type. Being eager,
    // it is also what brings the ads service into being during start-up.
    r.Bind("AnalyticsInstaller", Binding::Of<AnalyticsService, AnalyticsService>().Eager());
    // The trace follows the steps shown and ended.
    r.Bind("TutorialInstaller", Binding::Of<ITutorialService, TutorialService, TutorialConfig>()
                                    .Eager()
                                    .AlsoAsItself()
                                    .Names(kPicture, {"states.windowImage"})
                                    .Limits(FieldLimits<TutorialConfig>()
                                                .Holds(&TutorialConfig::states, &EveryStepShowsSomething,
                                                       "every step must show a window or a pop-up")
                                                .Each(&TutorialConfig::states,
                                                      FieldLimits<TutorialStateConfig>()
                                                          .AtLeast(&TutorialStateConfig::stageId, 0)
                                                          .AtLeast(&TutorialStateConfig::startDelay, 0.0f))));
    // Only the record is bound, so whoever needs these settings asks for the record itself. The
    // scale must be above zero, while the two speeds and the stage limit may be zero.
    r.Bind("CTRHandInstaller", Binding::OfRecord<CTRHandConfig>()
                                   .Names(kPicture, {"hand"})
                                   .Limits(FieldLimits<CTRHandConfig>()
                                               .Above(&CTRHandConfig::scale, 0.0f)
                                               .AtLeast(&CTRHandConfig::fadeSpeed, 0.0f)
                                               .AtLeast(&CTRHandConfig::scaleSpeed, 0.0f)
                                               .AtLeast(&CTRHandConfig::showBelowStage, 0)));
    // The trace follows the features announced.
    r.Bind(
        "FeatureUnlockInstaller",
        Binding::Of<IFeatureUnlockService, FeatureUnlockService, FeaturesUnlockConfig>()
            .Eager()
            .AlsoAsItself()
            .Names(kTemplate, {"widgetPrefab"})
            .Names(kPicture, {"unlockableFeatures.featureSprite", "progressBarFeatures.featureSprite"})
            .Limits(
                FieldLimits<FeaturesUnlockConfig>()
                    .Holds(&FeaturesUnlockConfig::progressBarFeatures, &InStageOrder,
                           "must list the milestones in ascending order of showOnLevel")
                    .Each(&FeaturesUnlockConfig::unlockableFeatures,
                          FieldLimits<FeatureUnlockConfig>().AtLeast(&FeatureUnlockConfig::showOnLevel, 0))
                    .Each(&FeaturesUnlockConfig::progressBarFeatures,
                          FieldLimits<FeatureUnlockConfig>().AtLeast(&FeatureUnlockConfig::showOnLevel, 0))));
#if CROWDLIGHT_DEVTOOLS
    // Both branches bind the same name, so one core.json serves builds with and without the
    // editor. Dropping the other branch would leave its entry without a match in the registry.
    r.Register("ScriptableInspectorInstaller", &MakeScriptableInspectorInstaller);
#else
    // The record editor is left out of this build; its line in core.json binds nothing.
    r.Bind("ScriptableInspectorInstaller", Binding::OfRecord<engine::NoRecord>());
#endif
    // Returned by value, so each Game built with the default argument owns a separate registry.
    return r;
}

}  // namespace game

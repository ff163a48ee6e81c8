/*
 * Checks the authored content against the game's start-up checks and its list of installers. Each
 * fixture test works on its own copy of the content folder and an engine with the content's assets
 * registered. The bad-record tests spoil one value through Edit, then call Prepare and expect it
 * to fail with a single error line of known wording. The last test doesn't prepare a game: it
 * makes each installer listed in core.json through the registry, installs it into an empty
 * container and compares the bindings with a table.
 */
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/di/Binding.h"
#include "engine/di/Container.h"
#include "game/audio/MusicConfig.h"
#include "game/audio/MusicService.h"
#include "game/audio/SfxConfig.h"
#include "game/audio/SfxService.h"
#include "game/features/FeatureUnlockService.h"
#include "game/features/FeaturesUnlockConfig.h"
#if CROWDLIGHT_DEVTOOLS
#include "game/devtools/ScriptableInspectorConfig.h"
#endif
#include "game/frame/ContentAssets.h"
#include "game/frame/Game.h"
#include "game/frame/InstallerRegistry.h"
#include "game/gold/GoldConfig.h"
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
#include "game/presentation/AnnouncementsConfig.h"
#include "game/presentation/CameraConfig.h"
#include "game/presentation/EnvironmentConfig.h"
#include "game/presentation/ZoomingConfig.h"
#include "game/progression/CrowdSkinConfig.h"
#include "game/progression/UnlockablesConfig.h"
#include "game/publisher/AdsConfig.h"
#include "game/publisher/AnalyticsService.h"
#include "game/publisher/VornRemoteConfig.h"
#include "game/redlight/LightConfig.h"
#include "game/redlight/LightService.h"
#include "game/redlight/SniperConfig.h"
#include "game/redlight/SniperService.h"
#include "game/run/CharacterConfig.h"
#include "game/run/ClashingConfig.h"
#include "game/run/ClashingService.h"
#include "game/run/EnemyConfig.h"
#include "game/run/EnemyService.h"
#include "game/run/GateConfig.h"
#include "game/run/MovementConfig.h"
#include "game/run/PlayerConfig.h"
#include "game/run/PlayerControlConfig.h"
#include "game/shared/StageConfig.h"
#include "game/translation/TranslationConfig.h"
#include "game/tutorial/CTRHandConfig.h"
#include "game/tutorial/TutorialConfig.h"
#include "game/tutorial/TutorialService.h"
#include "game/ui/SettingsPagesConfig.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// A copy of the authored content in a folder of its own, with content's assets registered, so one
/// record can be spoiled at a time.
class ContentCopy : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so tests running side by side in
    // several processes don't share a copy. A parameterized test has a slash in its name, as in
    // "Stop.../MissingTemplate", which would be taken as a nested folder, so slashes become
    // dashes.
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        dir = fs::temp_directory_path() / ("crowdlight-content-" + std::to_string(::getpid()) + "-" + test);
        // A run that was cut short may have left a folder of this name. The copy below doesn't ask
        // to overwrite, so it would throw on the first file already there.
        fs::remove_all(dir);
        fs::copy(CROWDLIGHT_CONTENT_DIR, dir, fs::copy_options::recursive);
        // Must come before any Prepare, since names in the records are looked up among the assets
        // registered with this engine.
        content::RegisterAll(engine);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces one value in a copied record and writes the whole file back. The pointer has to
    // match a place that exists in the authored file: indexing a mutable JSON value by pointer
    // adds a missing key instead of failing, so a misspelt one would leave the intended field
    // unspoiled.
    void Edit(const std::string& file, const std::string& pointer, const Json& value) {
        Json json;
        // A failed read leaves Edit here, before the file is opened for writing and emptied.
        ASSERT_TRUE(engine::ReadJsonFile(dir / file, json).ok);
        json[Json::json_pointer(pointer)] = value;
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before Prepare reads it.
        std::ofstream(dir / file) << json.dump(2);
    }

    // Makes a new game each time, so edits must be done before the call. The folder is passed in
    // its generic form, with forward slashes, and the expected error lines are built from the same
    // form.
    bool Prepare() {
        game = std::make_unique<game::Game>(engine, dir.generic_string());
        return game->Prepare();
    }

    // Declared before the game that is built on it, so that the game is destroyed first.
    engine::Engine engine;
    fs::path dir;
    std::unique_ptr<game::Game> game;
};

TEST_F(ContentCopy, TheAuthoredContentPassesEveryCheck) {
    // Captures from before Prepare, so the zero counts below cover all it logs. Warnings count as
    // well as errors: authored content has to load without either.
    engine::LogCapture log;
    EXPECT_TRUE(Prepare());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(ContentCopy, ARecordIsCheckedOnlyOnceContentHasRegisteredItsAssets) {
    // This engine has had no RegisterAll call, unlike the fixture's. The folder is the same
    // unspoiled copy that passes in the test above, so the failure comes from the missing
    // registration and not from the records.
    engine::Engine bare;
    game::Game early(bare, dir.generic_string());
    engine::LogCapture log;
    EXPECT_FALSE(early.Prepare());
    EXPECT_TRUE(log.Contains("names a missing"));
}

// One way to spoil the content and the complaint it must cause. The first three members and the
// value drive the edit, the last two make up the expected text.
struct BadRecord {
    // Becomes the last part of the test's name and of its folder's name, so it has to be unique in
    // the table and made of letters, digits or underscores, as GoogleTest demands.
    const char* name;
    // Relative to the content folder, both for the edit and in the expected message.
    const char* file;
    // Written as a JSON pointer, while the message uses dots and brackets:
    // "/environments/1/side2Prefab" here is "environments[1].side2Prefab" in field.
    const char* pointer;
    // The number shows up in the message as the check prints it, so the expected text must follow
    // that form: -1.0 is reported as "-1", 1e30 as "1e+30", and the integer 2000000 in full.
    Json value;
    // The field the check blames, which need not be the one edited. MinAboveMax raises minDuration
    // to 5 but the error names maxDuration, and RowsWithoutEnd moves the end position but the
    // error names zDistance.
    const char* field;
    // May be just the start of the complaint, because the log is searched for the text and not
    // compared whole. UnknownHat uses this to leave out the list of allowed hats.
    const char* problem;
};

// Joins the fixture with a parameter, so each row of the table gets a fresh folder, engine and
// game.
class BadRecords : public ContentCopy, public testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecords, StopStartUpWithOneLineNamingTheFileTheFieldAndTheProblem) {
    const BadRecord& c = GetParam();
    Edit(c.file, c.pointer, c.value);
    // Starts after the edit, so just what Prepare logs is counted.
    engine::LogCapture log;
    EXPECT_FALSE(Prepare());
    // Exactly one error is allowed, so a row must break a single rule; a value that upset two
    // checks at once would fail here. It also means that a spoiled record must not set off further
    // errors later in start-up.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    // For the row CountZero this gives the copied folder's path, then /redlight/sniper.json: field
    // "bulletsPerSniper": 0 must be within 1..64.
    const std::string expected =
        (dir / c.file).generic_string() + ": field \"" + c.field + "\": " + c.problem;
    EXPECT_TRUE(log.Contains(expected)) << "expected: " << expected;
}

// Several rows lean on authored values they don't edit, so a change to the content may call for a
// change here. MinAboveMax sets minDuration to 5 and expects "4 is less than minDuration (5)",
// which holds while the authored maxDuration is 4; PropsReachInwards likewise needs a farEdge of
// 20. Indices such as /environments/2/props/0 need that entry to exist, and RepeatedItemId needs
// another item to have the id skin-ember. Limits are tested from just outside where that is cheap:
// 65 items against 64 allowed. The function at the end takes each test's name from its row.
INSTANTIATE_TEST_SUITE_P(
    Table, BadRecords,
    testing::Values(
        BadRecord{"MissingTemplate", "run/gates.json", "/prefab", "NoSuchGate", "prefab",
                  "names a missing template \"NoSuchGate\""},
        BadRecord{"MissingMover", "run/movement.json", "/prefab", "NoSuchMover", "prefab",
                  "names a missing template \"NoSuchMover\""},
        BadRecord{"MissingCameraRig", "presentation/camera.json", "/cameraViewPrefab", "NoSuchRig",
                  "cameraViewPrefab", "names a missing template \"NoSuchRig\""},
        BadRecord{"MissingSniperGroup", "redlight/sniper.json", "/prefab", "NoGroup", "prefab",
                  "names a missing template \"NoGroup\""},
        BadRecord{"MissingBullet", "redlight/sniper.json", "/sniperBulletPrefab", "NoBullet",
                  "sniperBulletPrefab", "names a missing template \"NoBullet\""},
        BadRecord{"MissingPlayerCounter", "run/player.json", "/counterPrefab", "NoCounter", "counterPrefab",
                  "names a missing template \"NoCounter\""},
        BadRecord{"MissingRivalCounter", "run/enemy.json", "/counterPrefab", "NoCounter", "counterPrefab",
                  "names a missing template \"NoCounter\""},
        BadRecord{"MissingGround", "run/character.json", "/navigationGround", "NoSuchGround",
                  "navigationGround", "names a missing template \"NoSuchGround\""},
        BadRecord{"MissingAnnouncementLabel", "presentation/announcements.json", "/labelPrefab",
                  "NoSuchLabel", "labelPrefab", "names a missing template \"NoSuchLabel\""},
        BadRecord{"NegativeMemberCount", "run/character.json", "/initialCount", -1, "initialCount",
                  "-1 must be within 0..1000"},
        // Authored counts and steps that once exhausted memory or laid out rows for ever.
        BadRecord{"HugePool", "run/character.json", "/initialCount", 2000000, "initialCount",
                  "2000000 must be within 0..1000"},
        BadRecord{"HugeMagazine", "redlight/sniper.json", "/bulletsPerSniper", 10000000, "bulletsPerSniper",
                  "10000000 must be within 1..64"},
        BadRecord{"TinyRowStep", "run/gates.json", "/zDistance", 0.001, "zDistance",
                  "0.001 must be at least 1"},
        BadRecord{"RowsWithoutEnd", "run/gates.json", "/endPosition/2", 50000.0, "zDistance",
                  "lays out more than 1000 rows between the start and end positions"},
        BadRecord{"TooManyRedLights", "stages/stages.json", "/stagesSets/0/stages/0/gateCountsUntilRedLight",
                  Json::array({1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                               18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                               35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51,
                               52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65}),
                  "stagesSets[0].stages[0].gateCountsUntilRedLight",
                  "holds 65 items, more than the 64 allowed"},
        BadRecord{"RedLightRowCountOutOfRange", "stages/stages.json",
                  "/stagesSets/0/stages/0/gateCountsUntilRedLight", Json::array({3, 1000000}),
                  "stagesSets[0].stages[0].gateCountsUntilRedLight", "must hold row counts within 0..1000"},
        BadRecord{"MissingMemberTemplate", "run/player.json", "/prefabs",
                  Json::array({"PlayerCharacter", "Ghost"}), "prefabs[1]",
                  "names a missing template \"Ghost\""},
        BadRecord{"MissingMaterial", "redlight/light.json", "/lightMat", "NoSuchMaterial", "lightMat",
                  "names a missing material \"NoSuchMaterial\""},
        BadRecord{"MissingGateMaterial", "run/gates.json", "/negativeMaterial", "NoSuchMaterial",
                  "negativeMaterial", "names a missing material \"NoSuchMaterial\""},
        BadRecord{"MissingEnvironmentPiece", "presentation/environment.json", "/environments/1/side2Prefab",
                  "NoSuchSide", "environments[1].side2Prefab", "names a missing template \"NoSuchSide\""},
        BadRecord{"MissingProp", "presentation/environment.json", "/environments/0/props/1/prefab",
                  "NoSuchProp", "environments[0].props[1].prefab", "names a missing template \"NoSuchProp\""},
        BadRecord{"PropsTooDense", "presentation/environment.json", "/environments/2/props/0/every", 0.5,
                  "environments[2].props[0].every", "0.5 must be at least 4"},
        BadRecord{"PropsReachInwards", "presentation/environment.json", "/environments/1/props/0/nearEdge",
                  30.0, "environments[1].props[0].farEdge", "20 is less than nearEdge (30)"},
        BadRecord{"UnknownGroundPattern", "presentation/environment.json", "/environments/1/groundPattern",
                  "zigzag", "environments[1].groundPattern",
                  "zigzag must be one of none, stripes, ripples, tiles"},
        BadRecord{"MissingPatternMaterial", "presentation/environment.json",
                  "/environments/0/patternMaterials/0", "NoSuchGround", "environments[0].patternMaterials[0]",
                  "names a missing material \"NoSuchGround\""},
        BadRecord{"MissingStageScene", "stages/stages.json", "/stagesSets/0/stages/2/stageScene", "Nowhere",
                  "stagesSets[0].stages[2].stageScene", "names a missing scene \"Nowhere\""},
        BadRecord{"UnknownKey", "run/player_control.json", "/handledPhysicalButtons",
                  Json::array({"NoSuchKey"}), "handledPhysicalButtons[0]",
                  "names a missing key \"NoSuchKey\""},
        BadRecord{"NegativeDuration", "redlight/light.json", "/redLightDuration", -1.0, "redLightDuration",
                  "-1 must be within 0..60"},
        // Limits that make every stage end.
        BadRecord{"EndlessRedLight", "redlight/light.json", "/redLightDuration", 1e30, "redLightDuration",
                  "1e+30 must be within 0..60"},
        BadRecord{"MoverStandsStill", "run/movement.json", "/forwardSpeed", 0.0, "forwardSpeed",
                  "0 must be within 0.1..1000"},
        BadRecord{"MoverLeapsTheTrack", "run/movement.json", "/forwardSpeed", 1e38, "forwardSpeed",
                  "1e+38 must be within 0.1..1000"},
        BadRecord{"EndlessClash", "run/clashing.json", "/maxDuration", 1e30, "maxDuration",
                  "1e+30 must be within 0..60"},
        BadRecord{"MinAboveMax", "run/clashing.json", "/minDuration", 5.0, "maxDuration",
                  "4 is less than minDuration (5)"},
        BadRecord{"CountZero", "redlight/sniper.json", "/bulletsPerSniper", 0, "bulletsPerSniper",
                  "0 must be within 1..64"},
        BadRecord{"ChanceAboveOne", "run/gates.json", "/skipRate", 1.5, "skipRate",
                  "1.5 must be within 0..1"},
        BadRecord{"NoRowSpacing", "run/gates.json", "/zDistance", 0.0, "zDistance", "0 must be at least 1"},
        BadRecord{"CameraStateOutOfRange", "presentation/camera.json", "/cameraStates/1/fieldOfView", 200.0,
                  "cameraStates[1].fieldOfView", "200 must be within 0..180"},
        BadRecord{"MissingCameraState", "presentation/camera.json", "/cameraStates/2/stateId", "clash",
                  "cameraStates",
                  "must hold the states MainMenu, Gameplay, Clashing, StageFinishedSuccess and "
                  "StageFinishedFailure"},
        BadRecord{"NoMemberTemplates", "run/enemy.json", "/prefabs", Json::array(), "prefabs",
                  "must hold at least one item"},
        BadRecord{"EmptyStageSet", "stages/stages.json", "/stagesSets/0/stages", Json::array(),
                  "stagesSets[0].stages", "must hold at least one item"},
        BadRecord{"MissingShopTile", "progression/unlockables.json", "/widgetPrefab", "NoTile",
                  "widgetPrefab", "names a missing template \"NoTile\""},
        BadRecord{"SeparatorInItemId", "progression/unlockables.json", "/unlockables/1/id", "a;b",
                  "unlockables", "must hold each id once, none with a \";\" in it"},
        BadRecord{"RepeatedItemId", "progression/unlockables.json", "/unlockables/1/id", "skin-ember",
                  "unlockables", "must hold each id once, none with a \";\" in it"},
        BadRecord{"NegativeStageReward", "gold/gold.json", "/stageFailureGold", -5, "stageFailureGold",
                  "-5 must be at least 0"},
        BadRecord{"UnknownHat", "progression/skins.json", "/skins/0/hat", "Sombrero", "skins[0].hat",
                  "\"Sombrero\" is not one of"},
        BadRecord{"MissingTheme", "audio/music.json", "/themeGameplay", "no-such-theme", "themeGameplay",
                  "names a missing audio clip \"no-such-theme\""},
        BadRecord{"MusicTooLoud", "audio/music.json", "/volume", 1.5, "volume", "1.5 must be within 0..1"},
        BadRecord{"MissingEffect", "audio/sfx.json", "/stageSuccess", "no-such-effect", "stageSuccess",
                  "names a missing audio clip \"no-such-effect\""},
        BadRecord{"PatternWithoutRumble", "haptics/haptics.json", "/envelopes/6/pattern", "Selection",
                  "envelopes", "must hold one envelope for each of the seven patterns"},
        BadRecord{"MissingFeaturePicture", "features/features.json", "/unlockableFeatures/0/featureSprite",
                  "no-such-picture", "unlockableFeatures[0].featureSprite",
                  "names a missing picture \"no-such-picture\""},
        BadRecord{"PictureOutsideItsFolder", "progression/unlockables.json", "/unlockables/0/storeImage",
                  "../../core", "unlockables[0].storeImage", "names a missing picture \"../../core\""},
        BadRecord{"MissingHandPicture", "tutorial/hand.json", "/hand", "no-hand", "hand",
                  "names a missing picture \"no-hand\""},
        BadRecord{"RumbleTooStrong", "haptics/haptics.json", "/envelopes/3/strength", 2.0,
                  "envelopes[3].strength", "2 must be within 0..1"}),
    [](const testing::TestParamInfo<BadRecord>& info) { return info.param.name; });

/// One line of the binding table as the game composes it.
struct Line {
    // Compared with the entry's type in core.json, then used as the key when asking the registry
    // for the installer.
    const char* installer;
    /// Null where the installer does more than one line and its service is asked for anyway.
    std::optional<bool> eager;
    // Each row checks a different set of types, and std::function hides that difference so that
    // all rows fit in one vector.
    std::function<bool(const engine::Container&)> binds;
};

// Returns a check that passes when each listed type is bound in the container, and fails if even
// one isn't. With no types at all, the fold over && is true, so Binds<>() accepts any container,
// including one with nothing in it.
template <class... T>
std::function<bool(const engine::Container&)> Binds() {
    return [](const engine::Container& c) { return (c.IsBound<T>() && ...); };
}

// Uses just the copied folder and the registered engine from the fixture. A row may name a service
// by its interface, by its class, or both; where both are listed, both must be bound, because
// either may be asked for.
TEST_F(ContentCopy, TheBindingTableBindsEveryFeatureOfTheAuthoredListAsBefore) {
    using namespace game;
    // The rows stand in the order of the installers in core.json, since the loop pairs the two
    // lists by index. Adding, removing or moving an installer there needs the same change here.
    // Both branches of the devtools switch add one row, so the count is the same in either build.
    const std::vector<Line> lines = {
        {"PlayerLoopInstaller", true, Binds<IPlayerLoop>()},
        {"StagesInstaller", std::nullopt, Binds<IStagesService, std::vector<StageConfig>>()},
        {"PlayerControlInstaller", true, Binds<IPlayerControlService, PlayerControlConfig>()},
        {"MovementInstaller", true, Binds<IMovementService, MovementConfig>()},
        {"CharacterInstaller", true, Binds<ICharacterService, CharacterConfig>()},
        {"GateInstaller", true, Binds<IGateService, GateConfig>()},
        {"PlayerInstaller", true, Binds<IPlayerService, PlayerConfig>()},
        {"EnemyInstaller", true, Binds<IEnemyService, EnemyService, EnemyConfig>()},
        {"ClashingInstaller", true, Binds<IClashingService, ClashingService, ClashingConfig>()},
        {"LightInstaller", true, Binds<ILightService, LightService, LightConfig>()},
        {"SniperInstaller", true, Binds<ISniperService, SniperService, SniperConfig>()},
        {"CameraInstaller", true, Binds<ICameraService, CameraConfig>()},
        {"ZoomingInstaller", true, Binds<IZoomingService, ZoomingConfig>()},
        {"EnvironmentInstaller", true, Binds<IEnvironmentService, EnvironmentConfig>()},
        {"AnimationInstaller", true, Binds<IAnimationService, AnimationConfig>()},
        {"AnnouncementsInstaller", true, Binds<IAnnouncementsService, AnnouncementsConfig>()},
        {"TranslationInstaller", std::nullopt, Binds<ITranslationService, TranslationConfig>()},
        {"SettingsPagesInstaller", false, Binds<SettingsPagesConfig>()},
        {"GoldInstaller", false, Binds<IGoldService, GoldConfig>()},
        {"UnlockablesInstaller", std::nullopt, Binds<IUnlockablesService, UnlockablesConfig>()},
        {"CrowdSkinsInstaller", true, Binds<ICrowdSkinService, CrowdSkinsConfig>()},
        {"AudioInstaller", std::nullopt,
         Binds<IMusicService, MusicService, MusicConfig, ISfxService, SfxService, SfxConfig>()},
        {"HapticFeedbackInstaller", true,
         Binds<IHapticFeedbackService, HapticFeedbackService, HapticFeedbackConfig>()},
        {"VornRemoteConfigInstaller", false, Binds<VornRemoteConfig>()},
        {"AdsInstaller", false, Binds<IAdsService, AdsConfig>()},
        {"AnalyticsInstaller", true, Binds<AnalyticsService>()},
        {"TutorialInstaller", true, Binds<ITutorialService, TutorialService, TutorialConfig>()},
        {"CTRHandInstaller", false, Binds<CTRHandConfig>()},
        {"FeatureUnlockInstaller", true,
         Binds<IFeatureUnlockService, FeatureUnlockService, FeaturesUnlockConfig>()},
#if CROWDLIGHT_DEVTOOLS
        {"ScriptableInspectorInstaller", std::nullopt, Binds<ScriptableInspectorConfig>()},
#else
        // The record editor is left out: its line binds nothing.
        {"ScriptableInspectorInstaller", false, Binds<>()},
#endif
    };
    Json core;
    ASSERT_TRUE(engine::ReadJsonFile(dir / "core.json", core).ok);
    // Has to hold before the loop, which runs over the rows and uses the same index for the JSON
    // list. It also catches an installer added to core.json without a row here.
    ASSERT_EQ(core["installers"].size(), lines.size());
    const InstallerRegistry registry = InstallerRegistry::Game();
    // Built from the fixture's engine, which already has the content's assets, so the asset names
    // in the records can be found while the installers are made.
    const engine::AssetLookup assets = ContentAssets(engine);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const Json& entry = core["installers"][i];
        // Stops at the first mismatch, because once the two lists are out of step the later rows
        // would be compared with the wrong entries.
        ASSERT_EQ(entry["type"], line.installer);
        std::string error;
        // Takes the entry itself and the folder as well as the name, so the installer is made from
        // the copied records. When nothing can be made the result is null, and the text in error
        // is shown with the failure.
        auto installer = registry.Make(line.installer, entry, dir.generic_string(), assets, error);
        ASSERT_NE(installer, nullptr) << line.installer << ": " << error;
        // Asks whether the optional holds a value, not whether that value is true. Rows with false
        // come in here too and must prove not to be eager; just the nullopt rows are skipped.
        if (line.eager) {
            // IsEager is asked of a BoundInstaller, so a row that states true or false also
            // requires its installer to be of that type. Rows with nullopt make no such demand.
            auto* bound = dynamic_cast<engine::BoundInstaller*>(installer.get());
            ASSERT_NE(bound, nullptr) << line.installer;
            EXPECT_EQ(bound->IsEager(), *line.eager) << line.installer;
        }
        // A new container for each row, so a type bound by an earlier installer can't make a later
        // row pass. It is installed into but not composed, which lets an installer be checked
        // without the others its services may depend on. Being declared after the installer, it is
        // also destroyed before it.
        engine::Container container;
        container.Install(*installer);
        EXPECT_TRUE(line.binds(container)) << line.installer;
    }
}

}  // namespace

/*
 * Drives EnvironmentService through a real engine and container, with the loop, stages, camera,
 * light and player replaced by fakes. The fixture's SetUp fills the installer's config and the
 * stage list, a test may alter them, and Compose then binds everything and builds the service, so
 * changes to the config have to come first. After that a test raises light signals or spawns a
 * stage, steps frames, and reads the outcome from views, materials and render settings. The last
 * case composes the same service from the content folder's JSON and registered templates instead
 * of hand-made data.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/CameraRigTemplate.h"
#include "content/templates/EnvironmentTemplates.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/RecordJson.h"
#include "engine/di/Container.h"
#include "engine/nav/NavSurface.h"
#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/frame/Game.h"
#include "game/interfaces/IEnvironmentService.h"
#include "game/presentation/CameraView.h"
#include "game/presentation/EnvironmentBackgroundView.h"
#include "game/presentation/EnvironmentConfig.h"
#include "game/presentation/EnvironmentService.h"
#include "game/presentation/EnvironmentView.h"
#include "game/stages/StagesInstaller.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCameraService.h"
#include "tests/support/fakes/FakeLightService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakePlayerService.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Vec3;
using engine::Vec4;
using game::EnvironmentDataConfig;
using game::EnvironmentService;
using game::EnvironmentView;

// Frames steps in units of this, so a duration passed to it should be a multiple: 0.25 s is five
// frames.
constexpr float kFrame = 0.05f;

// The material name is built from the id, so "a" asks for "Skya"; it has to match a name SetUp
// registers. Both sides share one prefab, which makes three views for each environment out of two
// templates.
EnvironmentDataConfig Data(const std::string& id, Color fog) {
    EnvironmentDataConfig data;
    data.id = id;
    data.groundPrefab = "Ground";
    data.side1Prefab = "Side";
    data.side2Prefab = "Side";
    data.backgroundMaterial = "Sky" + id;
    data.fogColor = fog;
    return data;
}

game::StageConfig Stage(const std::string& environment) {
    game::StageConfig stage;
    stage.environment = environment;
    return stage;
}

// Holds a small world with two environments, "a" with red fog and "b" with blue, so that a mix-up
// between them shows in the fog colour as well as in the views and the backdrop.
class EnvironmentFixture : public testing::Test {
protected:
    // Runs before each test and composes nothing. Templates and materials are registered here
    // because the service looks them up by name once Compose runs.
    void SetUp() override {
        auto& templates = engine.GetTemplates();
        templates.Register("Ground", [](engine::GameObject& root) { root.AddComponent<EnvironmentView>(); });
        templates.Register("Side", [](engine::GameObject& root) { root.AddComponent<EnvironmentView>(); });
        content::CameraRigTemplate::Register(templates);
        // The rig comes from the same template the content uses, so it has a backdrop to paint. It
        // also adds one root object to the scene, which the root count in the first test allows
        // for.
        rig = templates.Instantiate(content::CameraRigTemplate::kId)->GetComponent<game::CameraView>();
        camera.view = rig;

        // The order matters: Sky, GroundMaterial and SideMaterial pick from the materials vector
        // by position, 0 and 1 for the skies, 2 for the ground, 3 for the sides.
        for (const char* id : {"Skya", "Skyb", "GroundMaterial", "SideMaterial"}) {
            auto material = std::make_shared<Material>(id);
            engine.GetAssets().Register(id, material);
            materials.push_back(material);
        }
        auto& config = installer->config;
        config.environments = {Data("a", {1, 0, 0, 1}), Data("b", {0, 0, 1, 1})};
        config.groundPosition = {0, 0, 1};
        config.side1Position = {-10, 0, 0};
        config.side2Position = {10, 0, 0};
        config.groundMaterials = {"GroundMaterial"};
        config.environmentMaterials = {"SideMaterial"};
        // "a" is named twice on purpose, so that building one set of pieces per stage rather than
        // per environment would give nine pieces instead of six.
        stagesList = {Stage("a"), Stage("b"), Stage("a")};
    }

    // Binds the facilities and fakes first, then installs the config and composes. The installer
    // is read here, so a test that changes its config, the stage list or camera.view does so
    // before this call. The interface is cast back to the concrete service because the tests read
    // GetViews.
    void Compose() {
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::ICameraService>(camera);
        container.BindInstance<game::ILightService>(light);
        container.BindInstance<game::IPlayerService>(player);
        container.BindInstance<std::vector<game::StageConfig>>(stagesList);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        service = dynamic_cast<EnvironmentService*>(container.Resolve<game::IEnvironmentService>());
        ASSERT_NE(service, nullptr);
    }

    // The stage is put in place before the spawn, since SpawnCurrentStage takes no argument and
    // works from what the fake holds.
    void Spawn(const std::string& environment) {
        stages.stage = Stage(environment);
        stages.SpawnCurrentStage();
    }

    void Frames(float seconds) {
        // The small margin absorbs rounding in the summed t. Without it a sum that lands just
        // under the target, such as 0.2499999 for 0.25, would run one frame too many.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            engine.Frame(kFrame);
    }

    // Gives the active flags in view order: ground, side 1, side 2. It dereferences both the
    // result of GetViews and each entry, so it suits only known environments whose three templates
    // exist; the tests for unknown names and missing templates look at GetViews directly.
    std::vector<bool> Shown(const std::string& id) const {
        std::vector<bool> shown;
        for (EnvironmentView* view : *service->GetViews(id))
            shown.push_back(view->Object().ActiveSelf());
        return shown;
    }

    // Any id other than "a" gives the second sky.
    Material& Sky(const std::string& id) const { return *materials[id == "a" ? 0 : 1]; }
    Material& GroundMaterial() const { return *materials[2]; }
    Material& SideMaterial() const { return *materials[3]; }
    // Returns the shared material itself, so tests compare pointers with Sky and prove that the
    // registered material is in use, not an equal one.
    std::shared_ptr<Material> Backdrop() const {
        return rig->distanceTransform->GetGameObject()
            .GetComponentInChildren<game::EnvironmentBackgroundView>(true)
            ->rendererCached->SharedMaterial();
    }

    engine::Engine engine;
    engine::Container container;
    test::FakePlayerLoop loop;
    test::FakeStagesService stages;
    test::FakeCameraService camera;
    test::FakeLightService light;
    test::FakePlayerService player;
    std::vector<game::StageConfig> stagesList;
    // Owns the config that tests adjust between SetUp and Compose.
    std::unique_ptr<engine::RecordInstaller<game::EnvironmentConfig>> installer =
        test::TableInstaller<game::EnvironmentConfig>("EnvironmentInstaller");
    game::CameraView* rig = nullptr;
    std::vector<std::shared_ptr<Material>> materials;
    // Not owned; null until Compose has resolved it.
    EnvironmentService* service = nullptr;
};

// No stage is spawned here, so the pieces exist and stand in place from composing alone. The root
// count is one rig plus three pieces for each of two environments, seven in all.
TEST_F(EnvironmentFixture, EveryNamedEnvironmentIsBuiltOnceAtItsPlacesAndHidden) {
    Compose();
    for (const char* id : {"a", "b"}) {
        const auto* views = service->GetViews(id);
        ASSERT_NE(views, nullptr) << id;
        EXPECT_EQ(Shown(id), (std::vector<bool>{false, false, false})) << id;
        EXPECT_TRUE(engine::math::Approximately((*views)[0]->GetTransform().Position(), Vec3{0, 0, 1}));
        EXPECT_TRUE(engine::math::Approximately((*views)[1]->GetTransform().Position(), Vec3{-10, 0, 0}));
        EXPECT_TRUE(engine::math::Approximately((*views)[2]->GetTransform().Position(), Vec3{10, 0, 0}));
    }
    // Two stages name "a"; they share its pieces.
    EXPECT_EQ(engine.GetScenes().GetActiveScene()->GetRootObjects().size(), 1u + 2u * 3u);
}

TEST_F(EnvironmentFixture, ASpawnShowsItsEnvironmentWithItsBackdropAndFog) {
    Compose();
    Spawn("b");
    EXPECT_EQ(Shown("b"), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Shown("a"), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Backdrop().get(), &Sky("b"));
    EXPECT_EQ(engine.GetRenderSettings().fogColor, (Color{0, 0, 1, 1}));

    // The second spawn goes back the other way, which shows that the pieces hidden before can be
    // shown again and that the backdrop and fog are replaced, not merely set once.
    Spawn("a");
    EXPECT_EQ(Shown("a"), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Shown("b"), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Backdrop().get(), &Sky("a"));
    EXPECT_EQ(engine.GetRenderSettings().fogColor, (Color{1, 0, 0, 1}));
}

// The switch covers the whole set: the ground, first of the three views, stays hidden along with
// the sides.
TEST_F(EnvironmentFixture, WithoutSidesNothingShowsButBackdropAndFogAreSet) {
    installer->config.showSides = false;
    Compose();
    Spawn("b");
    EXPECT_EQ(Shown("a"), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Shown("b"), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(Backdrop().get(), &Sky("b"));
    EXPECT_EQ(engine.GetRenderSettings().fogColor, (Color{0, 0, 1, 1}));
}

// The checks pin the fade's length only loosely. After five frames (0.25 s) it must be under way,
// after eleven (0.55 s) it must be complete, and twelve more (0.6 s) must bring it back to 0.
TEST_F(EnvironmentFixture, TheRedLightFadesTheGroundInAndOut) {
    installer->config.colorGround = true;
    Compose();
    Spawn("a");
    light.triggerRed.Raise();
    Frames(0.25f);
    const float halfway = GroundMaterial().GetFloat("_Fade");
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    Frames(0.3f);
    EXPECT_FLOAT_EQ(GroundMaterial().GetFloat("_Fade"), 1.0f);

    light.endRed.Raise();
    Frames(0.6f);
    EXPECT_FLOAT_EQ(GroundMaterial().GetFloat("_Fade"), 0.0f);
}

TEST_F(EnvironmentFixture, ALightThatEndsMidFadeFadesBackFromWhereItStands) {
    installer->config.colorGround = true;
    Compose();
    light.triggerRed.Raise();
    Frames(0.2f);
    light.endRed.Raise();
    const float from = GroundMaterial().GetFloat("_Fade");
    // Without a fade that has really begun, the zero at the end would prove nothing.
    ASSERT_GT(from, 0.0f);
    engine.Frame(kFrame);
    // Two fades run side by side, so the value moves but is not thrown back to 0 at once.
    EXPECT_GT(GroundMaterial().GetFloat("_Fade"), 0.0f);
    // Twelve more frames let both fades run out; the one towards 0 has to have the last word, or
    // the ground would stay lit after the light ended.
    Frames(0.6f);
    EXPECT_FLOAT_EQ(GroundMaterial().GetFloat("_Fade"), 0.0f);
}

// Two things are checked: the value is exactly 0 straight after the spawn, with no frame in
// between, and it is still 0 ten frames later. The second would fail if the interrupted fade went
// on writing to the material.
TEST_F(EnvironmentFixture, ASpawnResetsTheFadeAtOnceEvenMidFade) {
    installer->config.colorGround = true;
    Compose();
    light.triggerRed.Raise();
    Frames(0.2f);
    ASSERT_GT(GroundMaterial().GetFloat("_Fade"), 0.0f);
    Spawn("b");
    EXPECT_EQ(GroundMaterial().GetFloat("_Fade"), 0.0f);
    Frames(0.5f);
    EXPECT_EQ(GroundMaterial().GetFloat("_Fade"), 0.0f);
}

// No frame is stepped between raising and reading, so the value has to reach the material within
// the signal itself, unlike the fade, which needs frames.
TEST_F(EnvironmentFixture, BlinksFollowTheLightsValue) {
    installer->config.colorGround = true;
    Compose();
    light.blink.Raise(0.75f);
    EXPECT_FLOAT_EQ(GroundMaterial().GetFloat("_Blink"), 0.75f);
    light.blink.Raise(0.0f);
    EXPECT_FLOAT_EQ(GroundMaterial().GetFloat("_Blink"), 0.0f);
}

// Both colour switches are left as the config has them. A spawn, a fade trigger and a blink are
// all sent, and 0.6 s is given for a fade to finish, so any write to either material would show up
// as a property.
TEST_F(EnvironmentFixture, WithNothingToColourNoMaterialChangesButSpawnsStillSetTheLook) {
    Compose();
    Spawn("a");
    light.triggerRed.Raise();
    light.blink.Raise(1.0f);
    Frames(0.6f);
    // Counting properties is stricter than reading values: writing a 0 would count too.
    for (const Material* m : {&GroundMaterial(), &SideMaterial()})
        EXPECT_EQ(m->PropertyCount(), 0u) << m->Name();
    EXPECT_EQ(Backdrop().get(), &Sky("a"));
    EXPECT_EQ(engine.GetRenderSettings().fogColor, (Color{1, 0, 0, 1}));
}

// With both switches on, the ground wins and the side material gets no property at all. The band
// follows the player's average position: at z 50 it starts at 45 and ends at 70, that is 5 less
// and 20 more, with x taken over and w at 0.
TEST_F(EnvironmentFixture, WithBothSwitchesOnlyTheGroundIsDrivenAndItsBandIsWritten) {
    installer->config.colorGround = true;
    installer->config.colorEnvironment = true;
    Compose();
    player.average = {1, 0, 50};
    light.triggerRed.Raise();
    light.blink.Raise(0.5f);
    Frames(0.6f);
    EXPECT_FLOAT_EQ(GroundMaterial().GetFloat("_Fade"), 1.0f);
    EXPECT_EQ(GroundMaterial().GetVector("_StartPosition"), (Vec4{1, 0, 45, 0}));
    EXPECT_EQ(GroundMaterial().GetVector("_EndPosition"), (Vec4{1, 0, 70, 0}));
    EXPECT_EQ(SideMaterial().PropertyCount(), 0u);
}

// The counterpart of the case above: alone, this switch fades the side material, but the two band
// positions are not written, and the ground material is left untouched.
TEST_F(EnvironmentFixture, TheEnvironmentSwitchAloneDrivesItsMaterialsWithoutTheBand) {
    installer->config.colorEnvironment = true;
    Compose();
    light.triggerRed.Raise();
    Frames(0.6f);
    EXPECT_FLOAT_EQ(SideMaterial().GetFloat("_Fade"), 1.0f);
    EXPECT_FALSE(SideMaterial().HasProperty("_StartPosition"));
    EXPECT_EQ(GroundMaterial().PropertyCount(), 0u);
}

TEST_F(EnvironmentFixture, AStageNamingAnUnknownEnvironmentIsReportedAndShowsNothing) {
    // Lands at index 3 after the three stages from SetUp, and the expected message counts from
    // zero.
    stagesList.push_back(Stage("lava"));
    engine::LogCapture log;
    Compose();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "stage 3 names environment \"lava\""), 1);
    EXPECT_EQ(service->GetViews("lava"), nullptr);
    // "a" is shown first so that the spawn of "lava" has something to hide; without this step the
    // last check would pass on pieces that were never shown.
    Spawn("a");
    Spawn("lava");
    EXPECT_EQ(Shown("a"), (std::vector<bool>{false, false, false}));
}

TEST_F(EnvironmentFixture, AMissingMaterialOrTemplateIsReportedAndTheRestStillWorks) {
    // The missing name stands first, so the blink below reaches GroundMaterial only if the lookup
    // carries on past a failure.
    installer->config.groundMaterials = {"NoSuchMaterial", "GroundMaterial"};
    installer->config.colorGround = true;
    // Index 1 is environment "b". Its third slot stays in the views as null rather than being
    // dropped, so the ground keeps position 0 and side 1 keeps position 1.
    installer->config.environments[1].side2Prefab = "NoSuchSide";
    engine::LogCapture log;
    Compose();
    EXPECT_GE(log.Count(engine::LogLevel::Error, "NoSuchMaterial"), 1);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "NoSuchSide"), 1);
    light.blink.Raise(0.5f);
    EXPECT_FLOAT_EQ(GroundMaterial().GetFloat("_Blink"), 0.5f);
    Spawn("b");
    EXPECT_EQ((*service->GetViews("b"))[2], nullptr);
    EXPECT_TRUE((*service->GetViews("b"))[0]->Object().ActiveSelf());
}

TEST_F(EnvironmentFixture, ARigWithoutABackdropIsReportedAndFogIsStillSet) {
    auto& bare = engine.GetScenes().CreateGameObject("BareRig");
    // Swapped in before Compose, because the missing backdrop is reported while composing, ahead
    // of any spawn.
    camera.view = &game::CameraView::Build(bare);
    engine::LogCapture log;
    Compose();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "EnvironmentBackgroundView"), 1);
    Spawn("b");
    EXPECT_EQ(engine.GetRenderSettings().fogColor, (Color{0, 0, 1, 1}));
}

// The authored environments, their templates and the stage list the game ships with.
TEST(EnvironmentContent, EveryStageEnvironmentBuildsAWalkableGroundAndTwoSides) {
    engine::Engine engine;
    content::EnvironmentTemplates::Register(engine.GetTemplates(), engine.GetAssets());
    content::CameraRigTemplate::Register(engine.GetTemplates());
    std::unique_ptr<engine::RecordInstaller<game::EnvironmentConfig>> installer =
        test::TableInstaller<game::EnvironmentConfig>("EnvironmentInstaller");
    game::StagesInstaller stagesInstaller;
    const std::string dir = CROWDLIGHT_CONTENT_DIR;
    engine::DataResult read =
        engine::ReadRecordFile(dir + "/presentation/environment.json", installer->config);
    ASSERT_TRUE(read.ok) << read.error;
    read = engine::ReadRecordFile(dir + "/stages/stages.json", stagesInstaller);
    ASSERT_TRUE(read.ok) << read.error;

    test::FakePlayerLoop loop;
    test::FakeStagesService stages;
    test::FakeCameraService camera;
    test::FakeLightService light;
    test::FakePlayerService player;
    camera.view =
        engine.GetTemplates().Instantiate(content::CameraRigTemplate::kId)->GetComponent<game::CameraView>();
    engine::Container container;
    game::Game::BindFacilities(container, engine);
    container.BindInstance<game::IPlayerLoop>(loop);
    container.BindInstance<game::IStagesService>(stages);
    container.BindInstance<game::ICameraService>(camera);
    container.BindInstance<game::ILightService>(light);
    container.BindInstance<game::IPlayerService>(player);
    // Capturing starts before Compose, so a complaint about the authored names is counted by the
    // two zero checks below.
    engine::LogCapture log;
    ASSERT_FALSE(stagesInstaller.stagesSets.empty());
    // Only the stages of the first set are handed to the service.
    container.BindInstance<std::vector<game::StageConfig>>(stagesInstaller.stagesSets[0].stages);
    container.Install(*installer);
    ASSERT_TRUE(container.Compose());
    auto* service = dynamic_cast<EnvironmentService*>(container.Resolve<game::IEnvironmentService>());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    // For each id, all three views must exist, and only the first, the ground, may carry a
    // NavSurface; a walkable side would widen the area counted as track.
    for (const char* id : {"meadow", "desert", "snow"}) {
        const auto* views = service->GetViews(id);
        ASSERT_NE(views, nullptr) << id;
        for (EnvironmentView* view : *views)
            ASSERT_NE(view, nullptr) << id;
        EXPECT_NE((*views)[0]->GetComponent<engine::NavSurface>(), nullptr) << id;
        EXPECT_EQ((*views)[1]->GetComponent<engine::NavSurface>(), nullptr) << id;
        EXPECT_EQ((*views)[2]->GetComponent<engine::NavSurface>(), nullptr) << id;
    }

    stages.stage.environment = "desert";
    stages.SpawnCurrentStage();
    // Only the shown ground counts as walkable, and it holds both tracks from start to end.
    const auto walkables = engine::NavSurface::CollectWalkables(engine.GetScenes());
    ASSERT_EQ(walkables.size(), 1u);
    // The first two points are opposite corners, x from -1.25 to 1.25 and z from 0 to 723, so a
    // box that holds both holds the whole rectangle between them. The surface's top must lie at
    // height 0.
    const Vec3 inside[] = {{-1.25f, 0, 0}, {1.25f, 0, 723}, {0, 0, 363}};
    for (const Vec3& p : inside) {
        EXPECT_LE(walkables[0].min.x, p.x);
        EXPECT_GE(walkables[0].max.x, p.x);
        EXPECT_LE(walkables[0].min.z, p.z);
        EXPECT_GE(walkables[0].max.z, p.z);
        EXPECT_NEAR(walkables[0].max.y, 0.0f, 1e-4f);
    }
    EXPECT_EQ(engine.GetAssets().Find<Material>("GroundDesert")->ShaderId(),
              content::EnvironmentTemplates::kGroundShader);
}

}  // namespace

/*
 * Checks how the camera rig follows named camera states: which state each stage event picks, when
 * the rig jumps and when it eases. Spawning a stage and resetting the run put the rig on its
 * target at once; other changes are approached during ticks, by rate times frame time of the
 * remaining way. Targets combine the state's values with the centre, an extra offset and a
 * distance multiplier. With no current state the rig stays where it is. The fixture fills the
 * config in SetUp but composes only when a test calls Compose, so a test can alter states first.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/templates/CameraRigTemplate.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/RecordJson.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/frame/Game.h"
#include "game/interfaces/ICameraService.h"
#include "game/presentation/CameraConfig.h"
#include "game/presentation/CameraView.h"
#include "game/presentation/EnableCameraDepth.h"
#include "game/presentation/EnvironmentBackgroundView.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeMovementService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::CameraStateConfig;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// For unit quaternions the dot product is the cosine of half the angle between them, so 1 means no
// difference. The tolerance of 1e-5 lets through about half a degree.
void ExpectSameRotation(const engine::Quat& actual, const engine::Quat& expected) {
    // q and -q are the same turn.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// One rate serves all five quantities, so a single fraction describes the progress of the whole
// rig. Rotation is in Euler degrees, and clipping holds the near plane in x and the far plane in
// y.
CameraStateConfig State(std::string id, Vec3 offset, float distance, Vec3 rotation, Vec2 clipping, float fov,
                        float rate) {
    CameraStateConfig s;
    s.stateId = std::move(id);
    s.movementOffset = offset;
    s.movementChangeSpeed = rate;
    s.distance = distance;
    s.distanceChangeSpeed = rate;
    s.rotation = rotation;
    s.rotationChangeSpeed = rate;
    s.clipping = clipping;
    s.clippingChangeSpeed = rate;
    s.fieldOfView = fov;
    s.fieldOfViewChangeSpeed = rate;
    return s;
}

class CameraFixture : public testing::Test {
protected:
    void SetUp() override {
        // The order matters: tests reach states by index, 0 for MainMenu and 1 for Gameplay. The
        // two states the easing tests move between share rate 2.
        installer->config.cameraStates = {
            State("MainMenu", {0, 1, 2}, 10, {20, 0, 0}, {0.5f, 100}, 50, 2),
            State("Gameplay", {0, 0, 10}, 20, {40, 10, 0}, {1.5f, 300}, 70, 2),
            State("Clashing", {0, 3, 0}, 30, {60, 0, 0}, {0.3f, 500}, 60, 2),
            State("StageFinishedSuccess", {0, 0, 5}, 12, {30, -25, 0}, {0.3f, 700}, 55, 1),
            State("StageFinishedFailure", {0, 0, 4}, 22, {60, 0, 0}, {0.3f, 700}, 60, 1),
        };
    }

    // Kept apart from SetUp so that a test can edit the installer's config beforehand.
    void Compose(bool registerTemplate = true) {
        if (registerTemplate)
            content::CameraRigTemplate::Register(engine.GetTemplates());
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IMovementService>(movement);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        camera = container.Resolve<game::ICameraService>();
        ASSERT_NE(camera, nullptr);
        // The view exists as soon as composing is done, before a frame has run.
        ASSERT_NE(camera->CameraView(), nullptr);
        view = camera->CameraView();
    }

    /// One frame of `dt` seconds, then the tick the dispatcher would raise in it.
    void Tick(float dt) {
        engine.Frame(dt);
        loop.update.Raise();
    }

    Vec3 Position() const { return view->positionTransform->Position(); }
    // The distance part is pushed back along its local z, so a state distance of 10 reads as -10.
    float Distance() const { return view->distanceTransform->LocalPosition().z; }

    engine::Engine engine;
    engine::Container container;
    test::FakePlayerLoop loop;
    test::FakeStagesService stages;
    test::FakeMovementService movement;
    std::unique_ptr<engine::RecordInstaller<game::CameraConfig>> installer =
        test::TableInstaller<game::CameraConfig>("CameraInstaller");
    game::ICameraService* camera = nullptr;
    game::CameraView* view = nullptr;
};

TEST_F(CameraFixture, NoStateBeforeTheFirstSpawnSoTheRigStaysPut) {
    Compose();
    EXPECT_EQ(camera->CurrentState(), nullptr);
    // Half a second at rate 2 would complete a move, so a rig still at the origin shows that no
    // state is being followed.
    Tick(0.5f);
    ExpectNear(Position(), {0, 0, 0});
    EXPECT_EQ(Distance(), 0.0f);
}

TEST_F(CameraFixture, ASpawnJumpsExactlyOntoTheMainMenuStateWhateverCameBefore) {
    Compose();
    // The centre adds to the state's offset: {0, 0, 40} + {0, 1, 2} gives the {0, 1, 42} expected
    // after the spawn.
    camera->SetCenter({0, 0, 40});
    stages.StartCurrentStage();
    Tick(0.1f);
    stages.Finish(false);
    Tick(0.1f);

    // No tick follows, so the values below must have been set by the spawn itself, even though the
    // ticks before it left the rig part way to other states.
    stages.SpawnCurrentStage();
    ASSERT_NE(camera->CurrentState(), nullptr);
    EXPECT_EQ(camera->CurrentState()->stateId, "MainMenu");
    ExpectNear(Position(), {0, 1, 42});
    ExpectSameRotation(view->rotationTransform->Rotation(), engine::math::FromEulerDegrees({20, 0, 0}));
    ExpectNear(view->distanceTransform->LocalPosition(), {0, 0, -10});
    EXPECT_FLOAT_EQ(view->cameraObject->FieldOfView(), 50.0f);
    EXPECT_FLOAT_EQ(view->cameraObject->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(view->cameraObject->FarClipPlane(), 100.0f);
}

struct EaseCase {
    const char* name;
    float dt;
    // Rate times frame time, held at 1: with rate 2, 0.1 s gives 0.2 and 0.6 s gives 1 instead of
    // 1.2.
    float fraction;
};

class CameraEase : public CameraFixture, public testing::WithParamInterface<EaseCase> {};

// Every quantity eases at rate 2 in these states, so all cover the same fraction of their way.
TEST_P(CameraEase, EachQuantityCoversRateTimesFrameTimeOfTheRemainingWay) {
    const EaseCase& c = GetParam();
    Compose();
    stages.SpawnCurrentStage();  // MainMenu, exactly
    // Taken while the rig is exactly on MainMenu, because the expected rotation is blended from
    // this start.
    const engine::Quat from = view->rotationTransform->Rotation();
    stages.StartCurrentStage();  // Gameplay
    Tick(c.dt);

    const float f = c.fraction;
    ExpectNear(Position(), Vec3{0, 1, 2} + (Vec3{0, 0, 10} - Vec3{0, 1, 2}) * f);
    // With a fraction of 0.2 this is -10 - 10 * 0.2 = -12, on the way from MainMenu's -10 to
    // Gameplay's -20.
    EXPECT_NEAR(Distance(), -10.0f + (-20.0f + 10.0f) * f, 1e-4f);
    EXPECT_NEAR(view->cameraObject->FieldOfView(), 50.0f + 20.0f * f, 1e-4f);
    EXPECT_NEAR(view->cameraObject->NearClipPlane(), 0.5f + 1.0f * f, 1e-4f);
    // The far plane runs into the hundreds, where float steps are coarser, hence the wider
    // tolerance.
    EXPECT_NEAR(view->cameraObject->FarClipPlane(), 100.0f + 200.0f * f, 1e-3f);
    ExpectSameRotation(view->rotationTransform->Rotation(),
                       engine::math::Nlerp(from, engine::math::FromEulerDegrees({40, 10, 0}), f));
}

INSTANTIATE_TEST_SUITE_P(Table, CameraEase,
                         testing::Values(EaseCase{"TenthOfASecondCoversTwentyPercent", 0.1f, 0.2f},
                                         EaseCase{"QuarterSecondCoversHalf", 0.25f, 0.5f},
                                         EaseCase{"HalfSecondArrives", 0.5f, 1.0f},
                                         EaseCase{"LongerFramesArriveWithoutOvershoot", 0.6f, 1.0f},
                                         EaseCase{"NoTimeNoMove", 0.0f, 0.0f}),
                         [](const testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

TEST_F(CameraFixture, TwoTenthsOfASecondInTwoFramesCoverThirtySixPercent) {
    Compose();
    stages.SpawnCurrentStage();
    stages.StartCurrentStage();
    // Each frame starts from where the last one ended, so z goes 2, 3.6, 4.88. A single frame of
    // 0.2 s would reach 5.2, which means the path depends on how time is cut into frames.
    Tick(0.1f);
    Tick(0.1f);
    // 1 - 0.8 * 0.8 of the way from z 2 to z 10.
    EXPECT_NEAR(Position().z, 2.0f + 8.0f * 0.36f, 1e-4f);
}

TEST_F(CameraFixture, ARateOfZeroFreezesItsQuantity) {
    // Index 1 is Gameplay, the state being moved to: the rate comes from the target state, not
    // from the one left behind.
    installer->config.cameraStates[1].distanceChangeSpeed = 0.0f;
    Compose();
    stages.SpawnCurrentStage();
    stages.StartCurrentStage();
    Tick(0.6f);
    // The distance keeps MainMenu's -10 while the position, whose rate is still 2, arrives in the
    // same tick.
    EXPECT_FLOAT_EQ(Distance(), -10.0f);
    EXPECT_NEAR(Position().z, 10.0f, 1e-4f);
}

TEST_F(CameraFixture, TargetsFollowCentreOffsetAndMultiplier) {
    Compose();
    stages.SpawnCurrentStage();
    stages.StartCurrentStage();
    camera->SetCenter({0, 0, 100});
    camera->ChangeOffset({0, 2, 5});
    camera->ChangeDistanceMultiplier(3.0f);
    Tick(0.6f);
    // Centre, state offset and extra offset add up: y is 0 + 0 + 2 and z is 100 + 10 + 5 = 115.
    // The distance is multiplied instead, 20 * 3 = 60, and the 0.6 s frame is long enough to
    // arrive.
    ExpectNear(Position(), {0, 2, 115});
    EXPECT_NEAR(Distance(), -60.0f, 1e-4f);
}

TEST_F(CameraFixture, AMultiplierOfThreeOnADistanceOfTenHeadsForMinusThirty) {
    installer->config.cameraStates[0].distance = 10.0f;
    Compose();
    stages.SpawnCurrentStage();
    camera->ChangeDistanceMultiplier(3.0f);
    Tick(0.1f);
    // The multiplier moves the target to -30 without a jump: the first 0.1 s covers a fifth of the
    // 20 units left, reaching -14.
    EXPECT_NEAR(Distance(), -10.0f + (-30.0f + 10.0f) * 0.2f, 1e-4f);
    Tick(1.0f);
    EXPECT_NEAR(Distance(), -30.0f, 1e-4f);
}

TEST_F(CameraFixture, TheRunsResetJumpsToTheCurrentState) {
    Compose();
    stages.SpawnCurrentStage();
    stages.StartCurrentStage();
    camera->SetCenter({0, 0, 50});
    // No tick has run since the stage started, so the rig still stands on MainMenu. The reset
    // alone has to bring it to Gameplay: z = 50 + 10, distance -20, field of view 70.
    movement.reset.Raise();
    ExpectNear(Position(), {0, 0, 60});
    EXPECT_FLOAT_EQ(Distance(), -20.0f);
    EXPECT_FLOAT_EQ(view->cameraObject->FieldOfView(), 70.0f);
}

TEST_F(CameraFixture, StageEventsPickTheirStates) {
    Compose();
    stages.SpawnCurrentStage();
    EXPECT_EQ(camera->CurrentState()->stateId, "MainMenu");
    stages.StartCurrentStage();
    EXPECT_EQ(camera->CurrentState()->stateId, "Gameplay");
    // No stage event in this test leads to Clashing; it is asked for by id, and a later stage
    // event still replaces it.
    camera->ChangeCameraState("Clashing");
    EXPECT_EQ(camera->CurrentState()->stateId, "Clashing");
    stages.Finish(true);
    EXPECT_EQ(camera->CurrentState()->stateId, "StageFinishedSuccess");
    stages.Finish(false);
    EXPECT_EQ(camera->CurrentState()->stateId, "StageFinishedFailure");
}

TEST_F(CameraFixture, AMissingStateIsReportedEveryTimeAndFreezesTheRig) {
    Compose();
    stages.SpawnCurrentStage();
    const Vec3 before = Position();
    engine::LogCapture log;
    camera->ChangeCameraState("Dancing");
    camera->ChangeCameraState("Dancing");
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error,
                  "[CAMERA] Missing camera state of id: Dancing. Please add a config file of that state "
                  "before trying to use it."),
        2);
    // A failed lookup clears the state instead of keeping MainMenu.
    EXPECT_EQ(camera->CurrentState(), nullptr);
    // The new centre would move the rig if a state were still followed. Both ways of moving it are
    // tried, the easing tick and the jump of the reset.
    camera->SetCenter({0, 0, 99});
    Tick(0.6f);
    movement.reset.Raise();
    ExpectNear(Position(), before);
}

TEST_F(CameraFixture, AGameWithoutItsMainMenuStateStillSpawnsAfterOneErrorLine) {
    // The first entry is MainMenu, the state a spawn asks for.
    installer->config.cameraStates.erase(installer->config.cameraStates.begin());
    Compose();
    engine::LogCapture log;
    stages.SpawnCurrentStage();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Missing camera state of id: MainMenu"), 1);
    EXPECT_EQ(camera->CurrentState(), nullptr);
}

TEST_F(CameraFixture, TheRigCarriesADepthCameraAndTheBackdropAmongTheDistancePartsChildren) {
    Compose();
    EXPECT_TRUE(view->cameraObject->RendersDepthTexture());
    EXPECT_NE(
        view->distanceTransform->GetGameObject().GetComponentInChildren<game::EnvironmentBackgroundView>(
            true),
        nullptr);
    // The camera rides on the distance part, so pushing it back moves the camera away from the centre.
    EXPECT_EQ(&view->cameraObject->GetTransform(), view->distanceTransform);
}

TEST_F(CameraFixture, TheViewAnnouncesItselfOnItsFirstFrame) {
    int spawned = 0;
    game::CameraView* seen = nullptr;
    // The event is reached through the class, not through one view, so this subscription would
    // outlive the test. It captures locals by reference and therefore has to be removed before
    // they go out of scope.
    game::CameraView::CameraSpawned().Subscribe(this, [&](game::CameraView& v) {
        ++spawned;
        seen = &v;
    });
    Compose();
    // Composing creates the view without announcing it, which leaves time to subscribe until the
    // first frame. The second frame below must not announce it again.
    EXPECT_EQ(spawned, 0);
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    game::CameraView::CameraSpawned().Unsubscribe(this);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(seen, view);
}

TEST(CameraDepth, SwitchesTheDepthTextureOnWheneverEnabled) {
    engine::Engine engine;
    auto& object = engine.GetScenes().CreateGameObject("Camera");
    auto& camera = object.AddComponent<engine::Camera>();
    auto& depth = object.AddComponent<game::EnableCameraDepth>();
    EXPECT_TRUE(camera.RendersDepthTexture());
    depth.SetEnabled(false);
    // Cleared by hand while the component is disabled, so only enabling it again can bring the
    // depth texture back.
    camera.SetRendersDepthTexture(false);
    depth.SetEnabled(true);
    EXPECT_TRUE(camera.RendersDepthTexture());
}

TEST(CameraConfigTest, LooksStatesUpByExactId) {
    game::CameraConfig config;
    config.cameraStates = {State("MainMenu", {}, 1, {}, {}, 0, 0), State("Gameplay", {}, 2, {}, {}, 0, 0)};
    ASSERT_NE(config.GetCameraForState("Gameplay"), nullptr);
    EXPECT_EQ(config.GetCameraForState("Gameplay")->distance, 2.0f);
    engine::LogCapture log;
    // The lookup is case-sensitive, and a miss both returns null and logs an error.
    EXPECT_EQ(config.GetCameraForState("gameplay"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Missing camera state of id: gameplay"), 1);
}

TEST(CameraConfigTest, TheAuthoredFileHoldsEveryStateTheGameAsksFor) {
    game::CameraConfig config;
    const engine::DataResult read =
        engine::ReadRecordFile(std::string(CROWDLIGHT_CONTENT_DIR) + "/presentation/camera.json", config);
    ASSERT_TRUE(read.ok) << read.error;
    engine::LogCapture log;
    for (const char* id :
         {"MainMenu", "Gameplay", "Clashing", "StageFinishedSuccess", "StageFinishedFailure"}) {
        const CameraStateConfig* state = config.GetCameraForState(id);
        ASSERT_NE(state, nullptr) << id;
        // A perspective projection needs a near plane above zero and a far plane beyond it.
        EXPECT_GT(state->clipping.y, state->clipping.x) << id;
        EXPECT_GT(state->clipping.x, 0.0f) << id;
        EXPECT_GT(state->fieldOfView, 0.0f) << id;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The config refers to the rig by id, so the file has to name the same id the template
    // registers.
    EXPECT_EQ(config.cameraViewPrefab, content::CameraRigTemplate::kId);
}

}  // namespace

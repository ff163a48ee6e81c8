/*
 * Feeds the gantry's view through fake services and checks what it shows in return: lens colours
 * and brightness, its place along the track, and when it is out of sight. The fixture composes the
 * container, builds the gantry and injects the view found on it; a test then changes a fake or the
 * config record. Lens light and visibility are read straight after an event, while tint and
 * position are read after Frame().
 */
#include <gtest/gtest.h>

#include "content/scenes/LightGantryLayout.h"
#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/frame/Game.h"
#include "game/redlight/LightConfig.h"
#include "game/redlight/LightView3D.h"
#include "game/shared/StageConfig.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeLightService.h"
#include "tests/support/fakes/FakeMovementService.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using game::LightView3D;

/// The authored gantry in a scene of its own, injected with fakes of the light, mover, clash and stages.
class LightView3DTest : public testing::Test {
protected:
    // The order matters: bindings must be in place before Compose(), and the gantry must exist
    // before its view can be injected. A fatal failure here makes gtest skip the test body, so the
    // tests use the view without a null check.
    void SetUp() override {
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::ILightService>(light);
        container.BindInstance<game::IMovementService>(movement);
        container.BindInstance<game::IClashingService>(clashing);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance(config);
        ASSERT_TRUE(container.Compose());
        content::BuildLightGantry(engine.GetScenes().CreateScene("Gantry"));
        engine::Scene* scene = engine.GetScenes().GetSceneByName("Gantry");
        ASSERT_NE(scene, nullptr);
        engine::GameObject* root = scene->Find("LightGantry");
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<LightView3D>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(container.Inject(*view));
    }

    /// The brightest channel of a lens as drawn: its colour dims when unlit.
    float Drawn(LightView3D::Lens lens) const {
        // The enum value doubles as the index into the lenses. Alpha is left out of the maximum,
        // or an opaque dark lens would count as bright.
        const engine::Color c = view->lenses[static_cast<std::size_t>(lens)]->DrawColor();
        return std::max({c.r, c.g, c.b});
    }

    void Frame() { engine.Frame(1.0f / 60.0f); }

    engine::Engine engine;
    engine::Container container;
    test::FakeLightService light;
    test::FakeMovementService movement{engine};
    test::FakeClashingService clashing;
    test::FakeStagesService stages;
    game::LightConfig config;
    LightView3D* view = nullptr;
};

TEST_F(LightView3DTest, ItsLensesShowTheLightRecordsColoursAndAnEditShowsOnTheNextFrame) {
    light.triggerRed.Raise();
    Frame();
    const engine::Color red = *view->glows[LightView3D::kRed]->Tint();
    EXPECT_FLOAT_EQ(red.r, config.red.r);
    EXPECT_FLOAT_EQ(red.g, config.red.g);
    EXPECT_FLOAT_EQ(red.b, config.red.b);
    // The record editor writes the field in place; nothing else happens.
    config.red = engine::Color{0.8f, 0.1f, 0.6f, 1.0f};
    Frame();
    const engine::Color edited = *view->glows[LightView3D::kRed]->Tint();
    EXPECT_FLOAT_EQ(edited.r, 0.8f);
    EXPECT_FLOAT_EQ(edited.g, 0.1f);
    EXPECT_FLOAT_EQ(edited.b, 0.6f);
    // Red is lit here, so green is dark; its tint must still hold the full colour, as the dimming
    // shows only in DrawColor().
    const engine::Color green = *view->glows[LightView3D::kGreen]->Tint();
    EXPECT_FLOAT_EQ(green.g, config.green.g) << "an unlit lens keeps its own colour, only darker";
}

TEST_F(LightView3DTest, EachLensOfTheGantryLightsWithItsPhaseOfTheLight) {
    for (engine::MeshRenderer* lens : view->lenses)
        ASSERT_NE(lens, nullptr) << "the gantry hangs three lenses";
    const auto lit = [&](float red, float yellow, float green) {
        EXPECT_FLOAT_EQ(view->LensLight(LightView3D::kRed), red);
        EXPECT_FLOAT_EQ(view->LensLight(LightView3D::kYellow), yellow);
        EXPECT_FLOAT_EQ(view->LensLight(LightView3D::kGreen), green);
    };
    lit(0.0f, 0.0f, 1.0f);
    EXPECT_GT(Drawn(LightView3D::kGreen), 2.0f * Drawn(LightView3D::kRed))
        << "the lit lens outshines the dark";

    light.startBlinking.Raise();
    // The blink value moves light from green to yellow: 0.75 gives yellow 0.75 and green 1 - 0.75
    // = 0.25.
    light.blink.Raise(0.75f);
    lit(0.0f, 0.75f, 0.25f);
    // Out of range on purpose: 2 is held to 1, so green ends at 0 and not at 1 - 2 = -1.
    light.blink.Raise(2.0f);
    lit(0.0f, 1.0f, 0.0f);

    light.triggerRed.Raise();
    // A blink that arrives after red has begun must change nothing, or yellow would show 0.5
    // beside red.
    light.blink.Raise(0.5f);
    lit(1.0f, 0.0f, 0.0f);
    EXPECT_GT(Drawn(LightView3D::kRed), 2.0f * Drawn(LightView3D::kGreen));

    light.endRed.Raise();
    lit(0.0f, 0.0f, 1.0f);
}

TEST_F(LightView3DTest, TheGantryLeadsTheCrowdStopsShortOfTheEndAndStepsAsideForTheClash) {
    movement.MoveTo({1.5f, 0.0f, 100.0f});
    Frame();
    const engine::Vec3 at = view->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.z, 100.0f + view->leadDistance);
    EXPECT_FLOAT_EQ(at.x, 0.0f) << "centred over the track, whatever the steering";

    // One unit before the end the lead would carry the gantry too far, so its place is capped at
    // endMargin short of the end.
    movement.MoveTo({0.0f, 0.0f, movement.end.z - 1.0f});
    Frame();
    EXPECT_FLOAT_EQ(view->GetTransform().Position().z, movement.end.z - view->endMargin);

    engine::Transform& gantry = view->GetTransform().GetChild(0);
    EXPECT_TRUE(gantry.GetGameObject().ActiveInHierarchy());
    clashing.started.Raise();
    EXPECT_FALSE(gantry.GetGameObject().ActiveInHierarchy());
    // No end of the clash is raised; spawning the stage alone must bring the gantry back.
    stages.SpawnCurrentStage();
    EXPECT_TRUE(gantry.GetGameObject().ActiveInHierarchy());
}

}  // namespace

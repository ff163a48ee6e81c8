/*
 * Checks how the zooming service turns the distance between player and rival into a zoom step, and
 * the step into a camera multiplier and offset. A test composes the service over fakes, places the
 * player's average and the rivals, marks the stage as playing and raises the loop's update event
 * by hand. Each raise is one tick, and the fake camera records what it was sent, so the tests can
 * count the sends as well as compare their values.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/RecordJson.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IZoomingService.h"
#include "game/presentation/ZoomingConfig.h"
#include "game/shared/CharacterView.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCameraService.h"
#include "tests/support/fakes/FakeEnemyService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakePlayerService.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using engine::Vec3;

// Compares axis by axis with a small tolerance, so a failure names the axis that is off.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class ZoomFixture : public testing::Test {
protected:
    // Must run before a test uses `zoom`, which is null until then. The fakes are bound before
    // Compose() so that the service can be resolved against them. A failed ASSERT here leaves just
    // this method, not the calling test.
    void Compose() {
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IPlayerService>(player);
        container.BindInstance<game::IEnemyService>(enemy);
        container.BindInstance<game::ICameraService>(camera);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        zoom = container.Resolve<game::IZoomingService>();
        ASSERT_NE(zoom, nullptr);
    }

    /// A rival member at `position`; only the first of the rival's table counts.
    game::CharacterView& AddRival(const Vec3& position) {
        auto& object = engine.GetScenes().CreateGameObject("Rival");
        object.GetTransform().SetPosition(position);
        auto& view = object.AddComponent<game::CharacterView>();
        // Insertion order matters: the service measures to the member inserted first.
        enemy.crowd.Insert(&view, {});
        return view;
    }

    engine::Engine engine;
    engine::Container container;
    test::FakePlayerLoop loop;
    test::FakeStagesService stages;
    test::FakePlayerService player;
    test::FakeEnemyService enemy;
    test::FakeCameraService camera;
    // Kept as a member so that a test can change the config after composition, as the switched-off
    // test does.
    std::unique_ptr<engine::RecordInstaller<game::ZoomingConfig>> installer =
        test::TableInstaller<game::ZoomingConfig>("ZoomingInstaller");
    game::IZoomingService* zoom = nullptr;
};

// One row of the table: two positions along z, and the step, multiplier and offset expected after
// a single tick.
struct ZoomCase {
    const char* name;
    float playerZ;
    float rivalZ;
    float step;
    float multiplier;
    Vec3 offset;
};

class ZoomSteps : public ZoomFixture, public testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomSteps, TheStepFollowsTheDistanceAlongTheTrack) {
    const ZoomCase& c = GetParam();
    Compose();
    player.average = {0.0f, 0.0f, c.playerZ};
    AddRival({0.0f, 0.0f, c.rivalZ});
    stages.playing = true;
    loop.update.Raise();
    EXPECT_NEAR(zoom->ZoomingStep(), c.step, 1e-5f);
    ASSERT_EQ(camera.multipliers.size(), 1u);
    EXPECT_NEAR(camera.multipliers.back(), c.multiplier, 1e-5f);
    ExpectNear(camera.offsets.back(), c.offset);
}

// The step is |playerZ − rivalZ| / 300, capped at 1; it blends the multiplier from 1 to 3 and the
// offset's z from 10 to 0. For 200 and 50 the distance is 150, so the step is 0.5, the multiplier
// 1 + 0.5 · 2 = 2 and the offset 5. A distance of 500 would give 1.67 and is capped. The row names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ZoomSteps,
    testing::Values(ZoomCase{"HalfTheMaximumIsHalfway", 0.0f, 150.0f, 0.5f, 2.0f, {0, 0, 5}},
                    ZoomCase{"RivalBehindCountsTheSame", 200.0f, 50.0f, 0.5f, 2.0f, {0, 0, 5}},
                    ZoomCase{"FartherThanTheMaximumIsClampedToOne", 0.0f, 500.0f, 1.0f, 3.0f, {0, 0, 0}},
                    ZoomCase{"ExactlyAtTheMaximumIsOne", 10.0f, 310.0f, 1.0f, 3.0f, {0, 0, 0}},
                    ZoomCase{"TogetherIsZero", 120.0f, 120.0f, 0.0f, 1.0f, {0, 0, 10}}),
    [](const testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

TEST_F(ZoomFixture, OnlyTheFirstRivalAndOnlyZCount) {
    Compose();
    player.average = {-1.25f, 0.0f, 0.0f};
    auto& first = AddRival({1.25f, 0.0f, 150.0f});
    // This second rival stands level with the player: measuring to the nearest member would give a
    // step of 0, and averaging both would give 0.25.
    AddRival({0.0f, 0.0f, 0.0f});
    stages.playing = true;
    loop.update.Raise();
    EXPECT_NEAR(zoom->ZoomingStep(), 0.5f, 1e-5f);

    // Steering sideways, or the first member being dead and hidden, changes nothing.
    player.average.x = 2.0f;
    first.GetTransform().SetPosition({-30.0f, 0.0f, 150.0f});
    // If a dead or hidden member were skipped, the second rival would take over and the step would
    // fall to 0.
    enemy.crowd.Kill(first);
    first.GetGameObject().SetActive(false);
    loop.update.Raise();
    EXPECT_NEAR(zoom->ZoomingStep(), 0.5f, 1e-5f);
}

// The rival is 150 away, which would give a step of 0.5 on a playing stage; the step staying 0
// shows that the tick was ignored.
TEST_F(ZoomFixture, NothingIsSentWhileTheStageIsNotPlaying) {
    Compose();
    AddRival({0.0f, 0.0f, 150.0f});
    loop.update.Raise();
    EXPECT_TRUE(camera.multipliers.empty());
    EXPECT_TRUE(camera.offsets.empty());
    EXPECT_EQ(zoom->ZoomingStep(), 0.0f);
}

TEST_F(ZoomFixture, SwitchedOffTheCameraGetsTheStartValuesEveryTickAndTheStepStays) {
    Compose();
    AddRival({0.0f, 0.0f, 150.0f});
    stages.playing = true;
    loop.update.Raise();
    ASSERT_NEAR(zoom->ZoomingStep(), 0.5f, 1e-5f);

    installer->config.isZooming = false;
    // The distance is now 0, so a recalculated step would be 0. Staying at 0.5 proves that it is
    // left alone while zooming is off.
    player.average = {0.0f, 0.0f, 150.0f};
    loop.update.Raise();
    loop.update.Raise();
    EXPECT_NEAR(zoom->ZoomingStep(), 0.5f, 1e-5f);
    // One send from the zoomed tick and one from each tick after the switch, so indices 1 and 2
    // hold the start values.
    ASSERT_EQ(camera.multipliers.size(), 3u);
    EXPECT_EQ(camera.multipliers[1], 1.0f);
    EXPECT_EQ(camera.multipliers[2], 1.0f);
    ExpectNear(camera.offsets[2], {0, 0, 10});
}

TEST_F(ZoomFixture, ARivalCrowdWithoutMembersKeepsTheStepWithOneWarning) {
    Compose();
    stages.playing = true;
    // The capture has to exist before the first tick, or the single warning would be missed. Two
    // ticks show that it is not repeated.
    engine::LogCapture log;
    loop.update.Raise();
    loop.update.Raise();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "rival crowd"), 1);
    EXPECT_TRUE(camera.multipliers.empty());
}

TEST(ZoomingConfigTest, StartsWithItsOnCreationValuesAndTheAuthoredFileLoads) {
    const game::ZoomingConfig defaults;
    EXPECT_TRUE(defaults.isZooming);
    EXPECT_EQ(defaults.maxDistance, 300.0f);
    EXPECT_EQ(defaults.startMultiplier, 1.0f);
    EXPECT_EQ(defaults.endMultiplier, 3.0f);
    ExpectNear(defaults.startOffset, {0, 0, 10});
    ExpectNear(defaults.endOffset, {0, 0, 0});

    // The authored values may be tuned freely, so the test asks just that the file parses and that
    // the maximum distance is positive.
    game::ZoomingConfig authored;
    const engine::DataResult read =
        engine::ReadRecordFile(std::string(CROWDLIGHT_CONTENT_DIR) + "/presentation/zooming.json", authored);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_GT(authored.maxDistance, 0.0f);
}

}  // namespace

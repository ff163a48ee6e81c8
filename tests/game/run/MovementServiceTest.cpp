/*
 * Checks the forward mover at two levels. The table tests call the pure functions
 * game::movement::Advance and HasReachedEnd with a default config, so step, clamp and end distance
 * are pinned without a container. The fixture tests then compose the movement service with the
 * real steering and drive it through scripted pointer events: a frame advances the engine, applies
 * the input and raises the update tick, after which the mover's transform is read back. Config
 * changes go into the installers before Compose, and a stage has to be started before held input
 * moves anything.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/frame/Game.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IStagesService.h"
#include "game/run/MovementConfig.h"
#include "game/run/MovementStep.h"
#include "game/run/MovementTemplate.h"
#include "game/run/MovementView.h"
#include "game/run/PlayerControlConfig.h"
#include "game/shared/StageConfig.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCameraService.h"
#include "tests/support/fakes/FakeGateService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using engine::PointerEvent;
using engine::Vec2;
using engine::Vec3;
using game::MovementConfig;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// At speed 5 this frame time gives 0.1 forward, and at right speed 0.5 a full deflection gives
// 0.01 sideways; the expected values below are built from these two steps.
constexpr float kFrame = 0.02f;

struct AdvanceCase {
    const char* name;
    Vec3 start;
    // Signed share of a full deflection: negative steers left, positive right, and zero still
    // moves forward.
    float joystickX;
    Vec3 expected;
};

class MoverAdvance : public testing::TestWithParam<AdvanceCase> {};

TEST_P(MoverAdvance, MovesForwardAndSidewaysWithinTheLimits) {
    const AdvanceCase& c = GetParam();
    MovementConfig config;  // speed 5, right speed 0.5, limits -2..2
    // The forward speed is an argument of its own beside the config, so the configured one has to
    // be passed explicitly.
    ExpectNear(game::movement::Advance(c.start, c.joystickX, kFrame, config.forwardSpeed, config),
               c.expected);
}

// HalfLeft works out as -0.5 * 0.5 * 0.02 = -0.005. StartBeyondLeft shows that the clamp comes
// after the sideways step: -9 + 0.01 is clamped to -2, whereas clamping first would end at -1.99.
// Forward movement goes on at full speed while x is held at a limit.
INSTANTIATE_TEST_SUITE_P(
    Table, MoverAdvance,
    testing::Values(AdvanceCase{"StraightAhead", {0, 0, 0}, 0.0f, {0, 0, 0.1f}},
                    AdvanceCase{"FullRight", {0, 0, 0}, 1.0f, {0.01f, 0, 0.1f}},
                    AdvanceCase{"HalfLeft", {0, 0, 0}, -0.5f, {-0.005f, 0, 0.1f}},
                    AdvanceCase{"RightAtTheLimitStaysThere", {2, 0, 7}, 1.0f, {2, 0, 7.1f}},
                    AdvanceCase{"LeftAtTheLimitStaysThere", {-2, 0, 7}, -1.0f, {-2, 0, 7.1f}},
                    AdvanceCase{"StartBeyondRightIsPulledIn", {5, 0, 0}, 0.0f, {2, 0, 0.1f}},
                    AdvanceCase{"StartBeyondLeftIsPulledIn", {-9, 0, 0}, 1.0f, {-2, 0, 0.1f}},
                    AdvanceCase{"HeightIsKept", {0, -0.17f, 3}, 1.0f, {0.01f, -0.17f, 3.1f}}),
    [](const testing::TestParamInfo<AdvanceCase>& info) { return info.param.name; });

// Feeds each result into the next call, 50 * 0.02 s = 1 s at speed 5, so rounding error that
// builds up over many small steps must also stay within the tolerance.
TEST(MoverAdvance, FiftyHeldFramesCoverFiveUnits) {
    MovementConfig config;
    Vec3 p{0, 0, 0};
    for (int i = 0; i < 50; ++i)
        p = game::movement::Advance(p, 0.0f, kFrame, config.forwardSpeed, config);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
}

// The clamp doesn't depend on elapsed time: x 3 still becomes 2 with a zero step, while a position
// inside the limits comes back unchanged despite full deflection.
TEST(MoverAdvance, ZeroFrameTimeStandsStillButStillClamps) {
    MovementConfig config;
    ExpectNear(game::movement::Advance({1, 0, 4}, 1.0f, 0.0f, config.forwardSpeed, config), {1, 0, 4});
    ExpectNear(game::movement::Advance({3, 0, 4}, 0.0f, 0.0f, config.forwardSpeed, config), {2, 0, 4});
}

struct EndCase {
    const char* name;
    Vec3 position;
    bool reached;
};

class MoverEnd : public testing::TestWithParam<EndCase> {};

// Sideways distance is left out because the mover may be anywhere between its side limits when it
// arrives; height and depth do count.
TEST_P(MoverEnd, TestsAgainstTheShiftedEndPointIgnoringX) {
    const EndCase& c = GetParam();
    MovementConfig config;  // test point (y -0.17, z 366), radius 3
    EXPECT_EQ(game::movement::HasReachedEnd(c.position, config), c.reached);
}

// The radius is inclusive: z 363 is exactly 3 from 366 and counts, 362.99 is 3.01 away and
// doesn't. It is a distance, not a line to cross, so 369.5, at 3.5 beyond the point, is false
// again. TooHighAbove fails on height alone, with 10.17 between the two.
INSTANTIATE_TEST_SUITE_P(Table, MoverEnd,
                         testing::Values(EndCase{"Start", {0, -0.17f, 0}, false},
                                         EndCase{"JustShort", {0, -0.17f, 362.99f}, false},
                                         EndCase{"ExactlyAtTheRadius", {0, -0.17f, 363}, true},
                                         EndCase{"Past", {0, -0.17f, 366}, true},
                                         EndCase{"FarSidewaysStillCounts", {100, -0.17f, 364}, true},
                                         EndCase{"TooHighAbove", {0, 10, 366}, false},
                                         EndCase{"BeyondTheFarSide", {0, -0.17f, 369.5f}, false}),
                         [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// With a zero offset the test point is the level end itself, z 100. At radius 1, 98.9 is 1.1 away
// and misses, while 99 and 101 lie exactly on the edge from either side.
TEST(MoverEnd, UsesTheAuthoredOffsetAndRadius) {
    MovementConfig config;
    config.levelEndPosition = {0, 0, 100};
    config.endOffset = {0, 0, 0};
    config.winDistance = 1;
    EXPECT_FALSE(game::movement::HasReachedEnd({0, 0, 98.9f}, config));
    EXPECT_TRUE(game::movement::HasReachedEnd({0, 0, 99}, config));
    EXPECT_TRUE(game::movement::HasReachedEnd({0, 0, 101}, config));
}

/// The mover and the real steering in a real container; stages, camera and gates are fakes. The screen
/// is 2000 pixels high, so with the default joystick 400 pixels is a full deflection.
class MovementFixture : public testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    // Call this once per test, after editing the installer configs and before touching the service
    // pointer. The mover's template is registered first because the mover has to exist as soon as
    // composing is done, which the last assertion checks.
    void Compose() {
        engine.GetInput().SetScreenSize(1000, 2000);
        game::MovementTemplate::Register(engine.GetTemplates());
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::ICameraService>(camera);
        container.BindInstance<game::IGateService>(gates);
        container.Install(*controlInstaller);
        container.Install(*movementInstaller);
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<game::IMovementService>();
        ASSERT_NE(service, nullptr);
        ASSERT_NE(service->Movement(), nullptr);
    }

    // The order matters: the engine frame runs before the new events are applied, so they are
    // still fresh when the update tick lets the services read them. Without arguments the pointer
    // keeps its earlier state, so a finger that is down stays down.
    void Frame(std::vector<PointerEvent> pointer = {}) {
        engine.Frame(kFrame);
        engine::InputEvents events;
        events.pointer = std::move(pointer);
        engine.GetInput().Apply(events);
        loop.update.Raise();
    }
    /// Touches down, then holds `frames` frames at `dx` pixels right of the touch.
    void Hold(int frames, float dx = 0.0f) {
        Frame({{PointerEvent::Kind::Down, Vec2{500.0f, 300.0f}}});
        // This move is already the first of the held frames, which is why the loop below starts at
        // 1: Hold(10) runs eleven frames, ten of them held.
        Frame({{PointerEvent::Kind::Move, Vec2{500.0f + dx, 300.0f}}});
        for (int i = 1; i < frames; ++i)
            Frame();
    }
    void Release() { Frame({{PointerEvent::Kind::Up, Vec2{0.0f}}}); }

    Vec3 MoverPosition() const { return service->Movement()->GetTransform().Position(); }

    // Spawning puts the mover back at its start position and starting allows it to move; tests
    // that need only one of the two call the stages directly.
    void SpawnAndStart() {
        stages.SpawnCurrentStage();
        stages.StartCurrentStage();
    }

    // The engine and the fakes are declared before the container, so they are destroyed after it
    // and outlive the bindings made to them.
    engine::Engine engine;
    test::FakePlayerLoop loop;
    test::FakeStagesService stages;
    test::FakeCameraService camera;
    test::FakeGateService gates;
    engine::Container container;
    std::unique_ptr<engine::RecordInstaller<game::PlayerControlConfig>> controlInstaller =
        test::TableInstaller<game::PlayerControlConfig>("PlayerControlInstaller");
    std::unique_ptr<engine::RecordInstaller<game::MovementConfig>> movementInstaller =
        test::TableInstaller<game::MovementConfig>("MovementInstaller");
    // Not owned here; null until Compose has resolved it from the container.
    game::IMovementService* service = nullptr;
};

TEST_F(MovementFixture, MoverIsMadeFromItsTemplateAtTheStartPositionAndRotation) {
    movementInstaller->config.position = {1, 0, 5};
    movementInstaller->config.rotation = {0, 90, 0};
    Compose();
    ExpectNear(MoverPosition(), {1, 0, 5});
    ExpectNear(service->Movement()->GetTransform().EulerAngles(), {0, 90, 0});
    // Compares addresses: the cached pointer must refer to this object's own transform, not to an
    // equal one elsewhere.
    EXPECT_EQ(service->Movement()->transformCached, &service->Movement()->GetTransform());
    // The reported end lies at z 363, three short of the point at z 366 from which HasReachedEnd
    // measures.
    ExpectNear(service->EndPosition(), {0, -0.17f, 363});
}

TEST_F(MovementFixture, SpawnPutsTheMoverBackAndCentresTheCameraBeforeRaisingReset) {
    movementInstaller->config.position = {0.5f, 0, 2};
    Compose();
    // Moves the mover away first, so that its return to the start can be told from never having
    // moved.
    service->Movement()->GetTransform().SetPosition({3, 1, 50});
    int resets = 0;
    // The checks run inside the handler because order is what is tested: when the reset is raised,
    // mover and camera must already be in place. The counter proves that the handler ran at all.
    service->OnReset().Subscribe(this, [&] {
        ++resets;
        ExpectNear(MoverPosition(), {0.5f, 0, 2});
        ASSERT_FALSE(camera.centers.empty());
        ExpectNear(camera.centers.back(), {0.5f, 0, 2});
    });
    stages.SpawnCurrentStage();
    EXPECT_EQ(resets, 1);
}

TEST_F(MovementFixture, HeldFingerAdvancesATenthPerFrameAndALiftedOneStandsStill) {
    Compose();
    SpawnAndStart();
    Hold(10);  // the touch-down frame does not move: the joystick only starts
    ExpectNear(MoverPosition(), {0, 0, 1.0f});
    Release();
    Frame();
    Frame();
    ExpectNear(MoverPosition(), {0, 0, 1.0f});
}

TEST_F(MovementFixture, FullRightDeflectionSlidesAHundredthPerFrameUntilTheLimit) {
    Compose();
    SpawnAndStart();
    // 600 pixels is beyond the 400 of a full deflection and is capped at 1; uncapped, 1.5 would
    // give 0.015 instead of 0.01.
    Hold(1, 600.0f);
    ExpectNear(MoverPosition(), {0.01f, 0, 0.1f});
    // Jumps straight to the limit, which would otherwise take about 200 held frames. The finger is
    // still down, so the next plain frame keeps steering right.
    service->Movement()->GetTransform().SetPosition({2, 0, 0.1f});
    Frame();
    ExpectNear(MoverPosition(), {2, 0, 0.2f});
}

TEST_F(MovementFixture, AStartBeyondTheSideLimitsIsPulledInByTheFirstHeldFrame) {
    movementInstaller->config.position = {-6, 0, 0};
    Compose();
    SpawnAndStart();
    Hold(1);
    ExpectNear(MoverPosition(), {-2, 0, 0.1f});
}

// A half deflection is held here, so both the forward and the sideways step would show if the
// mover ran before the start.
TEST_F(MovementFixture, NothingMovesBeforeTheStageStarts) {
    Compose();
    stages.SpawnCurrentStage();
    Hold(5, 200.0f);
    ExpectNear(MoverPosition(), {0, 0, 0});
}

TEST_F(MovementFixture, ReachingTheEndIsAnnouncedOnceAndStopsTheMover) {
    // From 362.75 the held frames give 362.85, 362.95 and 363.05; the third is the first within 3
    // of z 366.
    movementInstaller->config.position = {0, -0.17f, 362.75f};
    Compose();
    test::EventRecorder<> reached(service->OnReachedEnd());
    SpawnAndStart();
    Frame();  // not held: still short of the end
    EXPECT_EQ(reached.Count(), 0u);
    Hold(3);
    EXPECT_EQ(reached.Count(), 1u);
    ExpectNear(MoverPosition(), {0, -0.17f, 363.05f});  // three held frames, stopped on the third
    // The camera ends on the reported end position, not on the mover, which has overshot it by
    // 0.05.
    ExpectNear(camera.centers.back(), {0, -0.17f, 363});
    Hold(5);
    EXPECT_EQ(reached.Count(), 1u);
    ExpectNear(MoverPosition(), {0, -0.17f, 363.05f});

    SpawnAndStart();  // the next stage runs again and may reach its end again
    Hold(3);
    EXPECT_EQ(reached.Count(), 2u);
}

TEST_F(MovementFixture, FinishingWhileHeldStopsTheMoverUntilTheNextStart) {
    Compose();
    SpawnAndStart();
    Hold(2);
    // The finger is not lifted, so the mover stops because of the stage and not for lack of input.
    stages.FinishStageFailure(0);
    const Vec3 stoppedAt = MoverPosition();
    Frame();
    Frame();
    ExpectNear(MoverPosition(), stoppedAt);
    // Started without a spawn: the mover goes on from where it stopped, and the finger still held
    // moves it without a new touch.
    stages.StartCurrentStage();
    Frame();
    ExpectNear(MoverPosition(), stoppedAt + Vec3{0, 0, 0.1f});
}

// Forward movement depends on the joystick as well, so switching it off stops the mover entirely
// rather than just its steering.
TEST_F(MovementFixture, WithTheJoystickSwitchedOffTheMoverNeverAdvances) {
    controlInstaller->config.useJoystick = false;
    Compose();
    SpawnAndStart();
    Hold(10, 300.0f);
    ExpectNear(MoverPosition(), {0, 0, 0});
}

}  // namespace

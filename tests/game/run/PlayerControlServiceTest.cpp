/*
 * Drives the player control service with scripted pointer and key events and records what its
 * joystick module, its drag module and its key report raise. A frame advances the engine, applies
 * the events and raises the update tick, on which the service turns input into events. Recorders
 * are attached after Compose, since the service is null until then, while config changes must come
 * before it. A gesture is spread over several frames because the touch-down, held and lift frames
 * give different events.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "game/frame/Game.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/run/PlayerControlConfig.h"
#include "game/run/PlayerControlDragModule.h"
#include "game/run/PlayerControlJoystickModule.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakePlayerLoop.h"

namespace {

using engine::Key;
using engine::PointerEvent;
using engine::Vec2;
using engine::Vec3;

/// The real service in a real container, fed with scripted frames of a 2000-pixel-high screen.
class PlayerControlFixture : public testing::Test {
protected:
    // The screen size is set before any event arrives because pixel distances are scaled to the
    // screen: the expected deflections and drags hold for this height.
    void Compose() {
        engine.GetInput().SetScreenSize(1000, 2000);
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<game::IPlayerControlService>();
        ASSERT_NE(service, nullptr);
    }

    /// One frame: the engine forgets last frame's presses, then this frame's events arrive, then the tick.
    void Frame(std::vector<PointerEvent> pointer = {}, std::vector<Key> keys = {}) {
        engine.Frame(0.02f);
        engine::InputEvents events;
        events.pointer = std::move(pointer);
        events.keys = std::move(keys);
        engine.GetInput().Apply(events);
        loop.update.Raise();
    }
    static PointerEvent Down(float x, float y) { return {PointerEvent::Kind::Down, Vec2{x, y}}; }
    static PointerEvent Move(float x, float y) { return {PointerEvent::Kind::Move, Vec2{x, y}}; }
    // The lift carries a zero position far from the touch, which must not come out as a last
    // joystick value.
    static PointerEvent Up() { return {PointerEvent::Kind::Up, Vec2{0.0f}}; }

    engine::Engine engine;
    test::FakePlayerLoop loop;
    engine::Container container;
    // Tests change its config before Compose installs it.
    std::unique_ptr<engine::RecordInstaller<game::PlayerControlConfig>> installer =
        test::TableInstaller<game::PlayerControlConfig>("PlayerControlInstaller");
    game::IPlayerControlService* service = nullptr;
};

// Tighter than a pixel's worth of input: the smallest value checked is 0.025, for 50 pixels, so
// one pixel is 0.0005.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(PlayerControlFixture, BothModulesExistAndControlsAreEnabledOnceComposed) {
    Compose();
    EXPECT_TRUE(service->PlayerControlsEnabled());
    test::EventRecorder<Vec3> joystick(service->JoystickModule().OnJoystick());
    test::EventRecorder<Vec3> drag(service->DragModule().OnDrag());
    // The touch-down frame gives neither module a value; the single count on both comes from the
    // move in the next frame.
    Frame({Down(100, 100)});
    Frame({Move(200, 100)});
    EXPECT_EQ(joystick.Count(), 1u);
    EXPECT_EQ(drag.Count(), 1u);
}

TEST_F(PlayerControlFixture, GestureRaisesStartedThenOneValuePerHeldFrameThenEnded) {
    Compose();
    auto& joystick = service->JoystickModule();
    test::EventRecorder<Vec3> started(joystick.OnJoystickStarted());
    test::EventRecorder<Vec3> held(joystick.OnJoystick());
    test::EventRecorder<Vec3> ended(joystick.OnJoystickEnded());

    Frame({Down(500, 300)});
    EXPECT_EQ(started.Count(), 1u);
    EXPECT_EQ(held.Count(), 0u);

    Frame({Move(600, 300)});
    Frame();  // held without moving still reports
    ASSERT_EQ(held.Count(), 2u);
    // 100 of the 400 pixels of a full deflection give 0.25. The value is measured from the
    // touch-down point, so the second frame, without a move, repeats it instead of falling to
    // zero.
    ExpectNear(std::get<0>(held.Calls()[0]), {0.25f, 0, 0});
    ExpectNear(std::get<0>(held.Calls()[1]), {0.25f, 0, 0});

    Frame({Up()});
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_EQ(held.Count(), 2u);
    Frame();
    // One start, two values and one end: the frame after the lift must add nothing.
    EXPECT_EQ(started.Count() + held.Count() + ended.Count(), 4u);
}

// The touch-down frame reports no drag, yet its position is the reference for the next one. The 50
// pixels come out as 50 / 2000 = 0.025, a share of the screen height, where the joystick would
// give 50 / 400 = 0.125.
TEST_F(PlayerControlFixture, DragReportsTheMoveSinceTheTouchDownOnTheFirstHeldFrame) {
    Compose();
    test::EventRecorder<Vec3> drag(service->DragModule().OnDrag());
    Frame({Down(500, 300)});
    Frame({Move(550, 300)});
    ASSERT_EQ(drag.Count(), 1u);
    ExpectNear(std::get<0>(drag.Last()), {0.025f, 0, 0});
}

// The modules can still be reached and subscribed to when switched off, so other code needs no
// check before using them; they just stay silent through a whole gesture.
TEST_F(PlayerControlFixture, SwitchedOffModulesRaiseNothing) {
    installer->config.useJoystick = false;
    installer->config.useDrag = false;
    Compose();
    test::EventRecorder<Vec3> started(service->JoystickModule().OnJoystickStarted());
    test::EventRecorder<Vec3> joystick(service->JoystickModule().OnJoystick());
    test::EventRecorder<Vec3> drag(service->DragModule().OnDrag());
    Frame({Down(500, 300)});
    Frame({Move(600, 300)});
    Frame({Up()});
    EXPECT_EQ(started.Count() + joystick.Count() + drag.Count(), 0u);
}

TEST_F(PlayerControlFixture, ListedKeysAreReportedInListOrderAndTwiceWhenListedTwice) {
    installer->config.handledPhysicalButtons = {"Space", "Escape", "Space"};
    Compose();
    test::EventRecorder<Key> pressed(service->OnPhysicalButtonPressed());
    // The keys arrive in another order than the list, and A is not listed. The result follows the
    // list, so Space comes first and again last, and A is dropped.
    Frame({}, {Key::Escape, Key::Space, Key::A});
    ASSERT_EQ(pressed.Count(), 3u);
    EXPECT_EQ(std::get<0>(pressed.Calls()[0]), Key::Space);
    EXPECT_EQ(std::get<0>(pressed.Calls()[1]), Key::Escape);
    EXPECT_EQ(std::get<0>(pressed.Calls()[2]), Key::Space);
    Frame();  // a key is reported on the frame it went down only
    EXPECT_EQ(pressed.Count(), 3u);
}

// The default list is empty, which means no key is reported, not that every key is.
TEST_F(PlayerControlFixture, AnEmptyKeyListNeverReportsAKey) {
    Compose();
    test::EventRecorder<Key> pressed(service->OnPhysicalButtonPressed());
    Frame({}, {Key::Escape, Key::Space});
    EXPECT_EQ(pressed.Count(), 0u);
}

}  // namespace

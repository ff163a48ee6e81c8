/*
 * Feeds window events into the input queue by hand and checks the pointer, screen and key events
 * that come out. The queue turns window or finger coordinates into pixels counted from the bottom
 * left and merges mouse and touch into one pointer. Events gather until they are taken, directly
 * through Take or by an Input that polls a source holding the queue. The order of calls matters,
 * since a press, a lift or a lost focus decides what later events may do.
 */
#include "engine/platform/SdlInputQueue.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/platform/SdlInputSource.h"

namespace {

using engine::InputEvents;
using engine::Key;
using engine::PointerEvent;
using engine::SdlInputQueue;
using engine::Vec2;

// Empties the queue into a new set of events, so a second call returns only what arrived in
// between.
InputEvents Take(SdlInputQueue& queue) {
    InputEvents events;
    queue.TakeInto(events);
    return events;
}

TEST(SdlInputQueueTest, MousePositionsCountFromTheBottomLeft) {
    SdlInputQueue queue(Vec2(540.0f, 960.0f), Vec2(540.0f, 960.0f));
    // Discards what the queue holds from the start, such as the screen size.
    Take(queue);
    // The top row, y 0, becomes 960 - 1 - 0 = 959, and the bottom row, 959, becomes 0.
    queue.MouseButton(true, Vec2(10.0f, 0.0f));
    queue.MouseMotion(Vec2(300.0f, 959.0f));
    queue.MouseButton(false, Vec2(300.0f, 959.0f));
    const InputEvents events = Take(queue);
    ASSERT_EQ(events.pointer.size(), 3u);
    EXPECT_EQ(events.pointer[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events.pointer[0].position, Vec2(10.0f, 959.0f));
    EXPECT_EQ(events.pointer[1].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(events.pointer[1].position, Vec2(300.0f, 0.0f));
    EXPECT_EQ(events.pointer[2].kind, PointerEvent::Kind::Up);
}

TEST(SdlInputQueueTest, DenseScreensScaleWindowUnitsToPixels) {
    // 1080 pixels over 540 window units give a scale of 2. The point (100, 60) becomes (200, 120)
    // from the top, so y is 1920 - 1 - 120 = 1799. The screen size is reported in pixels without
    // any resize having happened.
    SdlInputQueue queue(Vec2(1080.0f, 1920.0f), Vec2(540.0f, 960.0f));
    queue.MouseButton(true, Vec2(100.0f, 60.0f));
    const InputEvents events = Take(queue);
    ASSERT_EQ(events.pointer.size(), 1u);
    EXPECT_EQ(events.pointer[0].position, Vec2(200.0f, 1920.0f - 1.0f - 120.0f));
    ASSERT_TRUE(events.screen.has_value());
    EXPECT_EQ(events.screen->width, 1080);
    EXPECT_EQ(events.screen->height, 1920);
}

TEST(SdlInputQueueTest, FirstFingerIsThePointerAndOthersAreIgnored) {
    SdlInputQueue queue(Vec2(540.0f, 960.0f), Vec2(540.0f, 960.0f));
    // Fingers come as fractions of the screen from the top left. x is 0.5 * 540 = 270 and y is (1
    // - 0.25) * 960 = 720, without the one pixel taken off for the mouse.
    queue.FingerDown(7, Vec2(0.5f, 0.25f));
    queue.FingerDown(8, Vec2(0.1f, 0.1f));
    queue.FingerMotion(8, Vec2(0.2f, 0.2f));
    queue.FingerMotion(7, Vec2(1.0f, 1.0f));
    // Lifting a finger that was ignored must not release the pointer held by finger 7.
    queue.FingerUp(8);
    // The mouse copy of a touch, or a real mouse, cannot press or lift the pointer meanwhile.
    queue.MouseButton(false, Vec2(0.0f));
    queue.MouseMotion(Vec2(3.0f, 3.0f));
    queue.FingerUp(7);
    queue.FingerDown(8, Vec2(0.0f, 1.0f));
    const InputEvents events = Take(queue);
    ASSERT_EQ(events.pointer.size(), 4u);
    EXPECT_EQ(events.pointer[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events.pointer[0].position, Vec2(270.0f, 720.0f));
    EXPECT_EQ(events.pointer[1].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(events.pointer[1].position, Vec2(540.0f, 0.0f));
    EXPECT_EQ(events.pointer[2].kind, PointerEvent::Kind::Up);
    // Once the first finger lifted, the next finger down takes over.
    EXPECT_EQ(events.pointer[3].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events.pointer[3].position, Vec2(0.0f, 0.0f));
}

TEST(SdlInputQueueTest, WithMultiTouchOnTheNewestFingerTakesThePointerOver) {
    SdlInputQueue queue(Vec2(540.0f, 960.0f), Vec2(540.0f, 960.0f));
    queue.SetMultiTouch(true);
    queue.FingerDown(7, Vec2(0.5f, 0.25f));
    // The pointer is already down, so the takeover arrives as a move to the new finger, (0.1 *
    // 540, 0.5 * 960) = (54, 480), and not as a second press.
    queue.FingerDown(8, Vec2(0.1f, 0.5f));
    queue.FingerMotion(7, Vec2(1.0f, 1.0f));  // the old finger no longer steers
    queue.FingerUp(7);                        // nor lifts
    queue.FingerMotion(8, Vec2(0.2f, 0.5f));
    queue.FingerUp(8);
    const InputEvents events = Take(queue);
    ASSERT_EQ(events.pointer.size(), 4u);
    EXPECT_EQ(events.pointer[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events.pointer[1].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(events.pointer[1].position, Vec2(54.0f, 480.0f));
    EXPECT_EQ(events.pointer[2].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(events.pointer[2].position, Vec2(108.0f, 480.0f));
    EXPECT_EQ(events.pointer[3].kind, PointerEvent::Kind::Up);
}

// Down and up must come in pairs. A release with nothing pressed and a second press are dropped,
// and losing focus lifts the pointer once, so the second loss and the late release add nothing.
// Six calls leave two events.
TEST(SdlInputQueueTest, RepeatedButtonsAndLostFocusKeepThePointerConsistent) {
    SdlInputQueue queue(Vec2(540.0f, 960.0f), Vec2(540.0f, 960.0f));
    queue.MouseButton(false, Vec2(1.0f));
    queue.MouseButton(true, Vec2(1.0f));
    queue.MouseButton(true, Vec2(2.0f));
    queue.FocusLost();
    queue.FocusLost();
    queue.MouseButton(false, Vec2(1.0f));
    const InputEvents events = Take(queue);
    ASSERT_EQ(events.pointer.size(), 2u);
    EXPECT_EQ(events.pointer[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(events.pointer[1].kind, PointerEvent::Kind::Up);
}

TEST(SdlInputQueueTest, KeysMapToTheGamesNames) {
    struct Case {
        int keycode;
        std::optional<Key> key;
    };
    // Letters and digits are tested at both ends of their ranges. Several codes may share a key,
    // as the back button does with Escape and the keypad's Enter with the main one, and
    // unsupported codes give no key.
    const Case cases[] = {
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_a, Key::A},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Num0},
        {SDLK_9, Key::Num9},
        {SDLK_F1, Key::F1},
        {SDLK_F6, Key::F6},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::Enter},
        {SDLK_LEFT, Key::Left},
        {SDLK_F7, std::nullopt},
        {SDLK_CAPSLOCK, std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the key code to a failure message, which would not otherwise show which case
        // failed.
        SCOPED_TRACE(c.keycode);
        EXPECT_EQ(SdlInputQueue::KeyFromSdl(c.keycode), c.key);
    }
}

TEST(SdlInputQueueTest, InputSourceHandsEverythingToTheGameOncePerFrame) {
    // Shared, so the test can go on feeding the queue after handing it to the input source.
    auto queue = std::make_shared<SdlInputQueue>(Vec2(540.0f, 960.0f), Vec2(540.0f, 960.0f));
    engine::Input input;
    input.SetSource(std::make_unique<engine::SdlInputSource>(queue));
    // The resize comes before the press, so the new height counts: 800 - 1 - 99 = 700, where the
    // old one would give 860.
    queue->Resized(Vec2(600.0f, 800.0f), Vec2(600.0f, 800.0f));
    queue->MouseButton(true, Vec2(100.0f, 99.0f));
    queue->KeyPressed(Key::Escape);
    queue->Text("é");
    input.Poll(1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(100.0f, 700.0f));
    EXPECT_TRUE(input.KeyDown(Key::Escape));
    EXPECT_EQ(input.TypedText(), "é");
    EXPECT_EQ(input.ScreenWidth(), 600);
    EXPECT_EQ(input.ScreenHeight(), 800);

    // With no new events, the press, the key and the text last for one poll only. The pointer
    // stays held because no release has come.
    input.Poll(2);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.KeyDown(Key::Escape));
    EXPECT_EQ(input.TypedText(), "");
}

}  // namespace

/*
 * Pushes made-up SDL events onto SDL's real queue and checks what comes out of the other end.
 * PumpEvents drains the queue into the window's input source, and an engine::Input attached to
 * that source shows the result after Poll, so the order is push, pump, poll. Each test gets its
 * own window, while the video subsystem and GL library are held for the whole suite. Where no
 * window can be made, the tests are skipped.
 */
#include "engine/platform/SdlWindow.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSource.h"

namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument 0 keeps a driver already chosen in the environment. SDL reads the
        // variable when video starts, so it has to be set before the init call.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Holding video and the GL library for the whole process keeps the driver loaded for the
        // leak check, which otherwise counts the driver's own lifetime allocations against us.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            SDL_GL_LoadLibrary(nullptr);
    }
    void SetUp() override {
        window = engine::SdlWindow::Create();
        // A skip raised in SetUp also keeps the test body from running, so the bodies can use
        // window without a null check.
        if (!window)
            GTEST_SKIP() << "No window with a GL context can be made here (no video driver or GL library).";
    }
    std::unique_ptr<engine::SdlWindow> window;
};

TEST_F(SdlWindowTest, OpensPortraitAtTheDefaultSize) {
    EXPECT_EQ(window->PixelWidth(), 540);
    EXPECT_EQ(window->PixelHeight(), 960);
    EXPECT_TRUE(window->PumpEvents());
    EXPECT_FALSE(window->IsCloseRequested());
}

TEST_F(SdlWindowTest, EventsReachTheInputSourceAndQuitClosesTheWindow) {
    engine::Input input;
    input.SetSource(window->CreateInputSource());

    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.which = 0;
    down.button.x = 20;
    // SDL counts rows from the top, so 959 is the last of 960 rows. Input counts from the bottom,
    // which is why the expected y is 960 - 1 - 959 = 0.
    down.button.y = 959;
    SDL_PushEvent(&down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    // A key held down repeats; only the first press counts.
    key.key.repeat = 1;
    // SDL_PushEvent copies the event, so the same struct can be altered and queued again.
    SDL_PushEvent(&key);

    EXPECT_TRUE(window->PumpEvents());
    input.Poll(1);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), engine::Vec2(20.0f, 0.0f));
    EXPECT_EQ(input.KeysDown().size(), 1u);
    EXPECT_TRUE(input.KeyDown(engine::Key::Escape));
    EXPECT_EQ(input.ScreenWidth(), 540);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->IsCloseRequested());
}

TEST_F(SdlWindowTest, PacesToTheApplicationsTargetWhateverTheDisplayAndAnOverrideWins) {
    EXPECT_EQ(window->TargetFrameRate(), engine::SdlWindow::kDefaultFrameRate);
    engine::Application application;
    window->Follow(application);
    EXPECT_EQ(window->TargetFrameRate(), engine::SdlWindow::kDefaultFrameRate) << "unset: the window's own";
    application.SetTargetFrameRate(30);
    EXPECT_EQ(window->TargetFrameRate(), 30) << "read every frame, not once";
    application.SetTargetFrameRate(60);
    EXPECT_EQ(window->TargetFrameRate(), 60);
    // Zero is a real override and not a return to "unset": the window now answers 0 although the
    // application still asks for 60.
    window->SetTargetFrameRate(0);
    EXPECT_EQ(window->TargetFrameRate(), 0);
}

TEST_F(SdlWindowTest, FollowsTheApplicationsMultiTouchSwitch) {
    engine::Application application;
    window->Follow(application);
    engine::Input input;
    input.SetSource(window->CreateInputSource());
    // SDL gives finger positions as fractions of the window, so x 0.5 is pixel 270 of 540 and x
    // 0.1 is pixel 54.
    auto finger = [](Uint32 type, SDL_FingerID id, float x) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = 0.5f;
        SDL_PushEvent(&e);
    };
    struct Case {
        bool multiTouch;
        float pointerX;  // where the pointer is after a second finger comes down at x 0.1
    };
    // With multi-touch off the pointer stays with the first finger at 270; with it on, the pointer
    // moves to the newer finger at 54.
    for (const Case c : {Case{false, 270.0f}, Case{true, 54.0f}}) {
        application.SetMultiTouchEnabled(c.multiTouch);
        finger(SDL_FINGERDOWN, 1, 0.5f);
        finger(SDL_FINGERDOWN, 2, 0.1f);
        ASSERT_TRUE(window->PumpEvents());
        input.Poll(1);
        EXPECT_TRUE(input.PointerHeld()) << c.multiTouch;
        EXPECT_FLOAT_EQ(input.PointerPosition().x, c.pointerX) << c.multiTouch;
        // Both fingers are lifted and polled so that the next case starts with no finger held.
        finger(SDL_FINGERUP, 1, 0.5f);
        finger(SDL_FINGERUP, 2, 0.1f);
        ASSERT_TRUE(window->PumpEvents());
        input.Poll(2);
    }
}

TEST_F(SdlWindowTest, InputSourceOutlivesItsWindow) {
    std::unique_ptr<engine::InputSource> source = window->CreateInputSource();
    // The window goes first on purpose. The source must still answer with the last known screen
    // size, so it can't depend on the window being alive.
    window.reset();
    engine::InputEvents events;
    source->Poll(1, events);
    ASSERT_TRUE(events.screen.has_value());
    EXPECT_EQ(events.screen->height, 960);
}

}  // namespace

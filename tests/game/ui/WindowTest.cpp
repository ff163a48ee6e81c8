/*
 * Drives a window through opening, closing and their delayed forms, and checks its fading group's
 * alpha and input flags, its opened state and its two events after a known number of frames. The
 * expected alphas follow from a fade that gains or loses three per second, so a frame of kDt moves
 * it by 3 * kDt and six frames complete it. Later tests add a close button or sliding content as
 * children of the window and step the engine to see them follow it. Time passes only when a test
 * calls Frames, Seconds or engine.Frame, so checks made straight after a call see its immediate
 * effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiPointer.h"
#include "game/shared/WindowPrefsStrings.h"
#include "game/ui/WindowCloseButton.h"
#include "game/ui/WindowPopUpAnimation.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/EventRecorder.h"

namespace {

using WindowTest = test::UiTestScene;

constexpr float kEps = 1e-4f;

// With kDt at 1/16 s the first frame gives 3/16 = 0.1875. Six frames would give 18/16, so the
// final check also shows that alpha is clamped at 1.
TEST_F(WindowTest, OpenTakesInputAtOnceAndFadesInOverAThirdOfASecond) {
    game::Window& window = MakeWindow("Menu");
    test::EventRecorder<> opened(window.Opened());
    window.Open();
    EXPECT_TRUE(window.IsOpened());
    EXPECT_EQ(opened.Count(), 1u);
    EXPECT_TRUE(GroupOf(window).Interactable());
    EXPECT_TRUE(GroupOf(window).BlocksInput());
    Frames(1);
    EXPECT_NEAR(GroupOf(window).Alpha(), 3.0f * kDt, kEps);
    Frames(5);  // 6/16 s
    EXPECT_FLOAT_EQ(GroupOf(window).Alpha(), 1.0f);
}

// IsOpened turns true at the call even though input waits for full alpha, and this form of opening
// does not raise Opened at all.
TEST_F(WindowTest, DelayedOpenStaysTransparentThenTakesInputOnlyAtFullOpacity) {
    game::Window& window = MakeWindow("Menu");
    test::EventRecorder<> opened(window.Opened());
    window.Open(1.0f);
    EXPECT_TRUE(window.IsOpened());
    EXPECT_FALSE(GroupOf(window).Interactable());
    // Uses up exactly the delay, so the fade has yet to make its first step.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(GroupOf(window).Alpha(), 0.0f);
    Frames(4);  // 1.25 s: three quarters in
    EXPECT_NEAR(GroupOf(window).Alpha(), 0.75f, kEps);
    EXPECT_FALSE(GroupOf(window).Interactable());
    EXPECT_FALSE(GroupOf(window).BlocksInput());
    // Six frames after the delay the fade would reach 1.125, which clamps to 1 and lets input
    // through.
    Frames(2);
    EXPECT_FLOAT_EQ(GroupOf(window).Alpha(), 1.0f);
    EXPECT_TRUE(GroupOf(window).Interactable());
    EXPECT_TRUE(GroupOf(window).BlocksInput());
    EXPECT_EQ(opened.Count(), 0u);
}

// The delay holds back only the fade: the event, the opened state and the loss of input all come
// with the call itself.
TEST_F(WindowTest, DelayedCloseStaysVisibleButDeafThenFadesOut) {
    game::Window& window = MakeWindow("Result");
    window.Open();
    Seconds(1.0f);
    test::EventRecorder<> closed(window.Closed());
    window.Close(2.0f);
    EXPECT_EQ(closed.Count(), 1u);
    EXPECT_FALSE(window.IsOpened());
    EXPECT_FALSE(GroupOf(window).Interactable());
    EXPECT_FALSE(GroupOf(window).BlocksInput());
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(GroupOf(window).Alpha(), 1.0f);
    // Two frames past the delay leave 1 - 6/16 = 0.625.
    Frames(2);
    EXPECT_NEAR(GroupOf(window).Alpha(), 1.0f - 6.0f * kDt, kEps);
    Frames(4);
    EXPECT_FLOAT_EQ(GroupOf(window).Alpha(), 0.0f);
}

// A second Open does not keep the alpha already reached: one frame later it is 0.1875, not 1.
TEST_F(WindowTest, OpeningAnOpenWindowRestartsItsFadeFromTransparent) {
    game::Window& window = MakeWindow("Menu");
    window.Open();
    Seconds(1.0f);
    ASSERT_FLOAT_EQ(GroupOf(window).Alpha(), 1.0f);
    window.Open();
    Frames(1);
    EXPECT_NEAR(GroupOf(window).Alpha(), 3.0f * kDt, kEps);
}

TEST_F(WindowTest, ClosingAClosedWindowShowsNothingAndStillSaysSo) {
    game::Window& window = MakeWindow("Menu");
    Frames(2);
    ASSERT_FLOAT_EQ(GroupOf(window).Alpha(), 0.0f);
    test::EventRecorder<> closed(window.Closed());
    window.Close();
    EXPECT_EQ(closed.Count(), 1u);
    // Checked frame by frame because a fade wrongly started from 1 would flash at 0.8125 and be
    // gone again by the sixth frame.
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(GroupOf(window).Alpha(), 0.0f) << "frame " << i;
    }
}

// Two frames in, alpha is 0.375; one closing frame takes it to 0.1875, where a fade restarted from
// 1 would stand at 0.8125.
TEST_F(WindowTest, ClosingAHalfShownWindowFadesOutFromWhereItStands) {
    game::Window& window = MakeWindow("Menu");
    window.Open();
    Frames(2);
    const float shown = GroupOf(window).Alpha();
    ASSERT_NEAR(shown, 6.0f * kDt, kEps);
    window.Close();
    Frames(1);
    EXPECT_NEAR(GroupOf(window).Alpha(), shown - 3.0f * kDt, kEps);
}

// No recorder is attached here; the checks cover the state, the fade and the input.
TEST_F(WindowTest, OpenOnStartFadesInWithoutRaisingOpened) {
    game::Window& window = MakeWindow("Menu", true);
    EXPECT_TRUE(window.IsOpened());
    Frames(6);
    EXPECT_FLOAT_EQ(GroupOf(window).Alpha(), 1.0f);
    EXPECT_TRUE(GroupOf(window).Interactable());
}

TEST_F(WindowTest, HudHiddenMakesEveryWindowInvisibleButAnOpenOneStillTakesTaps) {
    // Stored before the windows are made, so the test holds whether the value is read at creation
    // or at opening.
    prefs->SetInt(game::WindowPrefsStrings::HUD_HIDDEN, 1);
    game::Window& open = MakeWindow("Menu");
    game::Window& closed = MakeWindow("Result");
    engine::GameObject& buttonObject = Make("Start", &open.GetGameObject());
    auto& button = buttonObject.AddComponent<engine::Button>();
    int clicks = 0;
    button.OnClick().Subscribe(&clicks, [&clicks] { ++clicks; });
    open.Open();
    closed.Close();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(GroupOf(open).Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(GroupOf(closed).Alpha(), 0.0f);
    EXPECT_TRUE(open.IsOpened());
    // The tap goes through the pointer at a screen position rather than through Invoke, so an
    // invisible group must still let it reach the button.
    engine::UiPointer pointer(engine.GetScenes());
    EXPECT_TRUE(pointer.TapButton(button, {540.0f, 960.0f}));
    EXPECT_EQ(clicks, 1);
}

// Only the value 1 hides windows; a test for non-zero would fail here.
TEST_F(WindowTest, AnyOtherHudValueLeavesWindowsVisible) {
    prefs->SetInt(game::WindowPrefsStrings::HUD_HIDDEN, 2);
    game::Window& window = MakeWindow("Menu");
    window.Open();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(GroupOf(window).Alpha(), 1.0f);
}

TEST_F(WindowTest, AWindowWithoutAFadingGroupGetsOneAndSaysSo) {
    // The capture has to exist before the component is added, or the message would be missed.
    engine::LogCapture logs;
    engine::GameObject& object = Make("Bare");
    auto& window = Injected(object.AddComponent<game::Window>());
    EXPECT_TRUE(logs.Contains("no fading group"));
    ASSERT_NE(object.GetComponent<engine::FadingGroup>(), nullptr);
    window.Open();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(object.GetComponent<engine::FadingGroup>()->Alpha(), 1.0f);
}

TEST_F(WindowTest, CloseButtonClosesItsOpenWindowAndLeavesAClosingOneAlone) {
    game::Window& window = MakeWindow("Settings");
    engine::GameObject& close = Make("Close", &window.GetGameObject());
    auto& button = close.AddComponent<engine::Button>();
    close.AddComponent<game::WindowCloseButton>();
    test::EventRecorder<> closed(window.Closed());
    window.Open();
    Seconds(1.0f);
    EXPECT_TRUE(button.Invoke());
    EXPECT_FALSE(window.IsOpened());
    EXPECT_EQ(closed.Count(), 1u);
    Frames(1);
    // The closing window takes no taps, and a click that arrives anyway does nothing.
    EXPECT_FALSE(button.Invoke());
    // Both the button and the group are made interactable again so that the click is not stopped
    // by them; the count staying at 1 then shows that a closing window is not closed twice.
    button.SetInteractable(true);
    GroupOf(window).SetInteractable(true);
    button.Invoke();
    EXPECT_EQ(closed.Count(), 1u);
}

TEST_F(WindowTest, PopUpRisesThirtyUnitsIntoPlaceInATenthOfASecond) {
    game::Window& window = MakeWindow("Result");
    engine::GameObject& content = Make("Panel", &window.GetGameObject());
    content.GetTransform().SetLocalPosition({0.0f, 100.0f, 0.0f});
    Injected(content.AddComponent<game::WindowPopUpAnimation>());
    // A quarter of the slide's 0.1 s, so each frame moves the content 7.5 units: 77.5 after the
    // first, 100 after the fourth.
    const float dt = 0.025f;
    window.Open();
    engine.Frame(dt);
    EXPECT_NEAR(content.GetTransform().LocalPosition().y, 100.0f - 30.0f * 0.75f, kEps);
    engine.Frame(dt);
    engine.Frame(dt);
    engine.Frame(dt);
    EXPECT_NEAR(content.GetTransform().LocalPosition().y, 100.0f, kEps);
    window.Close();
    engine.Frame(dt);
    engine.Frame(dt);
    EXPECT_NEAR(content.GetTransform().LocalPosition().y, 100.0f - 30.0f * 0.5f, kEps);
    // Two closing frames reached 85; two more would reach 70, and the extra two show that it stops
    // there.
    for (int i = 0; i < 4; ++i)
        engine.Frame(dt);
    EXPECT_NEAR(content.GetTransform().LocalPosition().y, 70.0f, kEps);
}

// The fade runs on unscaled time and the slide on scaled time. Opening still puts the content at
// its start, 30 units low, where it waits until the scale returns.
TEST_F(WindowTest, AtTimeScaleZeroWindowsFadeButThePopUpStandsStill) {
    game::Window& window = MakeWindow("Tutorial");
    engine::GameObject& content = Make("Panel", &window.GetGameObject());
    content.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Injected(content.AddComponent<game::WindowPopUpAnimation>());
    engine.GetTime().SetTimeScale(0.0f);
    window.Open();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(GroupOf(window).Alpha(), 1.0f);
    EXPECT_NEAR(content.GetTransform().LocalPosition().y, -30.0f, kEps);
    engine.GetTime().SetTimeScale(1.0f);
    // Two frames are 0.125 s, enough for the whole 0.1 s slide.
    Frames(2);
    EXPECT_NEAR(content.GetTransform().LocalPosition().y, 0.0f, kEps);
}

TEST_F(WindowTest, ADelayedOpenDoesNotSlideTheContent) {
    game::Window& window = MakeWindow("Result");
    engine::GameObject& content = Make("Panel", &window.GetGameObject());
    content.GetTransform().SetLocalPosition({0.0f, 10.0f, 0.0f});
    Injected(content.AddComponent<game::WindowPopUpAnimation>());
    window.Open(0.5f);
    Seconds(1.0f);
    EXPECT_NEAR(content.GetTransform().LocalPosition().y, 10.0f, kEps);
}

TEST_F(WindowTest, ADestroyedPopUpNoLongerListensToItsWindow) {
    game::Window& window = MakeWindow("Result");
    engine::GameObject& content = Make("Panel", &window.GetGameObject());
    auto& popUp = Injected(content.AddComponent<game::WindowPopUpAnimation>());
    const std::size_t before = window.Opened().HandlerCount();
    popUp.Destroy();
    // Checked with no frame in between, so the handler must be gone by the time Destroy returns.
    EXPECT_EQ(window.Opened().HandlerCount(), before - 1);
    EXPECT_EQ(window.Closed().HandlerCount(), 1u);
    // Raises Opened once more with the pop-up gone; getting through the frame is the check.
    window.Open();
    Frames(1);
}

}  // namespace

/*
 * Checks two views that sit beside the tutorial: a steering hint that fades with the joystick, and
 * a hand cursor that follows the finger. The hint is driven by joystick ticks and stage events,
 * the hand by pointer events scripted for given frame numbers. Both are judged by the alpha of
 * their fading groups after a known stretch of time. Compose has to run before a test reads the
 * group, image and rect pointers.
 */
#include <gtest/gtest.h>

#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/Transform.h"
#include "game/run/PlayerControlJoystickModule.h"
#include "game/run/PlayerControlPointer.h"
#include "game/tutorial/CTRHandView.h"
#include "game/tutorial/TutorialView.h"
#include "tests/game/tutorial/TutorialFixture.h"

namespace {

using test::Step;

/// The steering hint and the hand cursor on the fixture's canvas.
class TutorialViewsTest : public test::TutorialFixture {
protected:
    // The engine takes ownership of the input source, so a plain pointer is kept first for
    // scripting events later. It is valid while the engine holds that source.
    void SetUp() override {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        input = source.get();
        engine.SetInputSource(std::move(source));
    }

    void BuildExtras() override {
        engine::GameObject& hint = Make("Hint", *canvas);
        auto& group = hint.AddComponent<engine::FadingGroup>();
        // Starts the hint invisible, so that reaching an alpha of 1 proves it faded in.
        group.SetAlpha(0.0f);
        hintGroup = &group;
        hint.AddComponent<game::TutorialView>();

        engine::GameObject& cursor = Make("Hand", *canvas, {100.0f, 100.0f});
        handGroup = &cursor.AddComponent<engine::FadingGroup>();
        handImage = &cursor.AddComponent<engine::Image>();
        handRect = cursor.GetComponent<engine::UiRect>();
        cursor.AddComponent<game::CTRHandView>();
    }

    /// One held frame of the joystick, `x` pixels right of where the finger went down, on a 1000-pixel
    /// screen: the default radius is 200 pixels, so x / 200 is the deflection.
    void Steer(float x) {
        // The press carries no position, so it lands at the origin and `x` is the whole offset.
        game::PlayerControlPointer down;
        down.wentDown = true;
        down.screenHeight = 1000.0f;
        control.JoystickModule().Tick(down);
        // Copying the press keeps the screen height, from which the radius is worked out. Clearing
        // wentDown makes this tick the same press continued, not a new one that starts at `x`.
        game::PlayerControlPointer held = down;
        held.wentDown = false;
        held.held = true;
        held.position = {x, 0.0f, 0.0f};
        control.JoystickModule().Tick(held);
    }

    engine::ScriptedInputSource* input = nullptr;
    engine::FadingGroup* hintGroup = nullptr;
    engine::FadingGroup* handGroup = nullptr;
    engine::Image* handImage = nullptr;
    engine::UiRect* handRect = nullptr;
};

TEST_F(TutorialViewsTest, TheHintFadesInAtTheStartStaysUnderTheThresholdAndReturnsAtGoAndTheNextStart) {
    Compose({});
    Start(0);
    Seconds(game::TutorialView::kDuration);
    ASSERT_EQ(hintGroup->Alpha(), 1.0f);

    Steer(39.0f);  // 0.195
    Seconds(1.0f);
    EXPECT_EQ(hintGroup->Alpha(), 1.0f) << "a nudge below 0.2 leaves it";
    Steer(-41.0f);  // −0.205
    Seconds(game::TutorialView::kDuration);
    EXPECT_EQ(hintGroup->Alpha(), 0.0f) << "steering either way past 0.2 hides it";

    light.endRed.Raise();
    Seconds(game::TutorialView::kDuration);
    EXPECT_EQ(hintGroup->Alpha(), 1.0f) << "back at \"GO!\"";
    // 60 / 200 is 0.3, past the threshold, so the hint is hidden again before the next start has
    // to bring it back.
    Steer(60.0f);
    Seconds(game::TutorialView::kDuration);
    ASSERT_EQ(hintGroup->Alpha(), 0.0f);
    Start(1);
    Seconds(game::TutorialView::kDuration);
    EXPECT_EQ(hintGroup->Alpha(), 1.0f) << "back at the next start";
}

TEST_F(TutorialViewsTest, TheHandWithDefaultsShowsOnlyWhilePressedAndFadesOutWithinAFifthOfASecond) {
    Compose({});
    Frames(1);  // its first frame sets it up
    const auto& transform = handRect->GetTransform();
    EXPECT_EQ(handGroup->Alpha(), 0.0f);
    EXPECT_FALSE(handImage->IsEnabled()) << "the picture is drawn only when the record says so";
    EXPECT_FALSE(handGroup->Interactable());
    EXPECT_FALSE(handGroup->BlocksInput());
    EXPECT_NEAR(engine::math::ToEulerDegrees(transform.LocalRotation()).z, 30.0f, 1e-3f);

    const long long frame = engine.FrameCount();
    // Events are scripted by frame number, so the press is set for the frame about to run.
    input->PointerDownAt(frame + 1, {135.0f, 720.0f});
    Seconds(0.25f);
    EXPECT_EQ(handGroup->Alpha(), 1.0f) << "5 per second: opaque within a fifth of a second";
    const engine::Vec2 at = handRect->AnchoredPosition();
    EXPECT_NEAR(at.x, 135.0f, 1e-3f) << "follows the finger across the canvas";
    EXPECT_NEAR(at.y, 720.0f, 1e-3f);
    // Pressed for 0.25 s at 3 per second: three quarters of the way to 0.8 of its size.
    EXPECT_NEAR(transform.LocalScale().x, 1.0f - 0.2f * 0.75f, 1e-5f);

    input->PointerUpAt(engine.FrameCount() + 1);
    // The release falls on the first of these frames, so all three fade. With four frames making
    // up the 0.2 s, a frame is 0.05 s: three take off 0.75 and leave 0.25, and the fourth takes
    // the rest.
    Frames(3);
    EXPECT_NEAR(handGroup->Alpha(), 1.0f - 5.0f * 3.0f * kDt, 1e-5f);
    Frames(1);
    EXPECT_EQ(handGroup->Alpha(), 0.0f) << "gone 0.2 s after the release";
}

TEST_F(TutorialViewsTest, TheHandStandsStillWhileAStepPausesTheGameAndIsDrawnWhereTheRecordSays) {
    hand.showHand = true;
    // The limit is exclusive: stage 0 is below 1 and draws the hand, stage 1 does not.
    hand.showBelowStage = 1;
    hand.showWhileTutorial = true;
    Compose({Step("later", 1, 0.0f)});
    Frames(1);
    EXPECT_TRUE(handImage->IsEnabled()) << "drawn on the first stage";
    // Only the current id changes, with no spawn or start, so the hand has to look at the stage as
    // frames run.
    stages.id = 1;
    Frames(1);
    EXPECT_FALSE(handImage->IsEnabled()) << "not on later stages";

    Start(1);
    Frames(1);
    ASSERT_TRUE(service->IsTutorialShowing());
    EXPECT_TRUE(handImage->IsEnabled()) << "but while a step is showing";
    input->PointerDownAt(engine.FrameCount() + 1, {100.0f, 100.0f});
    Seconds(1.0f);
    EXPECT_EQ(handGroup->Alpha(), 0.0f) << "its fade counts scaled time, which stands still";
    EXPECT_NEAR(handRect->AnchoredPosition().x, 100.0f, 1e-3f) << "while it still follows the finger";
    ASSERT_TRUE(windowFinish->Invoke());
    // With the step gone the exception ends too, and the limit hides the picture on stage 1 again.
    Frames(1);
    EXPECT_FALSE(handImage->IsEnabled());
}

}  // namespace

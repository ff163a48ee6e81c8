/*
 * Drives the tutorial service through stage starts, frames and button taps, and checks what is on
 * screen and how fast game time runs. A test composes a list of steps, starts a stage, runs frames
 * until a step's delay has passed, then ends the step through its finish button. Delays count from
 * the start of the stage, so a chained step waits only for the difference to the step before it. A
 * pausing step holds the time scale at 0, and every way of ending it has to give the time back.
 * Compose comes first, since the recorders and Start work on what it sets up.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "tests/game/tutorial/TutorialFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using test::Step;

class TutorialServiceTest : public test::TutorialFixture {};

// The table holds "run title" but not "run body", so one step shows both outcomes: a translated
// title above a body that falls back to its own text.
TEST_F(TutorialServiceTest, AStepsTextsAreTranslatedWhenItShowsAndATextTheTableLacksShowsAsWritten) {
    translation.texts = {{"run title", "Lauf-Titel"}, {"gates text", "Tor-Text"}};
    // With both delays at 0 a single frame is enough for each step to show: the first after the
    // start, the second after the first has ended.
    Compose({Step("run", 2, 0.0f), Step("gates", 2, 0.0f, true)});
    Start(2);
    Frames(1);
    ASSERT_TRUE(window->IsOpened());
    EXPECT_EQ(Text("TutorialWindow/Title"), "Lauf-Titel");
    EXPECT_EQ(Text("TutorialWindow/Body"), "run body");
    ASSERT_TRUE(windowFinish->Invoke());
    // The language changed between the steps: the next one shows in the new one.
    translation.ChangeTexts({{"gates text", "Texte des portes"}}, "fr-fr");
    Frames(1);
    ASSERT_TRUE(popUp->IsOpened());
    EXPECT_EQ(Text("TutorialPopUp/Label"), "Texte des portes");
}

TEST_F(TutorialServiceTest, ChainedStepsShowAtOneSecondAndThreeSecondsAfterTheFirstEnds) {
    Compose({Step("run", 2, 1.0f), Step("gates", 2, 4.0f, true)});
    test::EventRecorder<int, const game::TutorialStateConfig&> shown(service->OnTutorialShown());
    Start(2);
    // One frame short of the delay, so the single frame that follows is the one that must open the
    // window. The same pair of waits pins the second step below.
    Seconds(1.0f - kDt);
    EXPECT_FALSE(window->IsOpened());
    Frames(1);
    ASSERT_TRUE(window->IsOpened()) << "the first step shows 1 s after the start";
    EXPECT_EQ(Text("TutorialWindow/Title"), "run title");
    EXPECT_EQ(Text("TutorialWindow/Body"), "run body");
    EXPECT_EQ(
        canvas->FindChild("TutorialWindow")->FindChild("Icon")->GetComponent<engine::Image>()->SpriteId(),
        "tutorial-run");
    EXPECT_EQ(TimeScale(), 0.0f);
    // The second step's delay of 4 s passes many times over here, yet the pop-up stays closed: the
    // chain moves on when the first step ends, not by the clock.
    Seconds(10.0f);
    EXPECT_TRUE(service->IsTutorialShowing()) << "a pausing step waits for its button however long it takes";
    EXPECT_FALSE(popUp->IsOpened());

    ASSERT_TRUE(windowFinish->Invoke());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_TRUE(service->IsTutorialPending());
    Seconds(3.0f - kDt);
    EXPECT_FALSE(popUp->IsOpened());
    Frames(1);
    ASSERT_TRUE(popUp->IsOpened()) << "the second shows 3 s (4 − 1) after the first ended";
    EXPECT_EQ(Text("TutorialPopUp/Label"), "gates text");
    EXPECT_FALSE(window->IsOpened());
    ASSERT_EQ(shown.Count(), 2u);
    // The first argument of the event is the step's place in the composed list, counted from 0, so
    // the second step reports 1.
    EXPECT_EQ(std::get<0>(shown.Calls()[1]), 1);

    ASSERT_TRUE(popUpFinish->Invoke());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(service->CurrentTutorial(), nullptr) << "the chain has ended: the tutorial rests";
}

// Both "first" and "second" belong to stage 1, but a step of stage 2 sits between them in the
// list. Ending "first" therefore ends the tutorial, and "second" stays unseen long after its delay
// of 1 s.
TEST_F(TutorialServiceTest, StepsOfAStageThatAreNotAdjacentNeverChain) {
    Compose({Step("first", 1, 0.5f), Step("other", 2, 0.5f), Step("second", 1, 1.0f)});
    test::EventRecorder<int, const game::TutorialStateConfig&> shown(service->OnTutorialShown());
    Start(1);
    Seconds(0.5f);
    ASSERT_EQ(shown.Count(), 1u);
    ASSERT_TRUE(windowFinish->Invoke());
    Seconds(10.0f);
    EXPECT_EQ(shown.Count(), 1u);
    EXPECT_EQ(service->CurrentTutorial(), nullptr);
}

TEST_F(TutorialServiceTest, AStepWithoutPauseLeavesTheTimeScaleAlone) {
    Compose({Step("banner", 0, 0.25f, true, false)});
    // A scale other than 1 tells "left alone" apart from "reset to 1". One second at half speed is
    // still 0.5 s of game time, enough for the delay of 0.25 s.
    engine.GetTime().SetTimeScale(0.5f);
    Start(0);
    Seconds(1.0f);
    ASSERT_TRUE(popUp->IsOpened());
    EXPECT_EQ(TimeScale(), 0.5f);
    ASSERT_TRUE(popUpFinish->Invoke());
    EXPECT_FALSE(popUp->IsOpened());
    EXPECT_EQ(TimeScale(), 0.5f);
}

TEST_F(TutorialServiceTest, AStageWithNoStepShowsNothingAndEveryStartRepeatsItsSteps) {
    Compose({Step("first", 0, 0.0f)});
    test::EventRecorder<int, const game::TutorialStateConfig&> shown(service->OnTutorialShown());
    Start(3);
    Seconds(5.0f);
    EXPECT_EQ(shown.Count(), 0u);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(TimeScale(), 1.0f);
    // Two full rounds of spawn, start, show and finish on stage 0. Each must raise the shown event
    // once, which makes the count 2 because stage 3 added nothing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        stages.id = 0;
        stages.SpawnCurrentStage();
        Start(0);
        Frames(1);
        ASSERT_TRUE(windowFinish->Invoke());
    }
    EXPECT_EQ(shown.Count(), 2u) << "steps are not remembered as seen: a retried stage shows them again";
}

TEST_F(TutorialServiceTest, WindowsStillFadeInWhileTheStepPausesTheGame) {
    Compose({Step("run", 0, 0.0f)});
    Start(0);
    Frames(1);
    ASSERT_EQ(TimeScale(), 0.0f);
    const auto* group = window->GetComponent<engine::FadingGroup>();
    // Game time stands still during this wait, so a fade that counted scaled time would leave the
    // alpha where it was when the step paused.
    Seconds(0.5f);
    EXPECT_EQ(group->Alpha(), 1.0f) << "window fades count unscaled time";
    ASSERT_TRUE(windowFinish->Invoke());
    Seconds(0.5f);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

// What becomes of a step when its stage ends under it: the game must never stay paused behind a window
// that is gone.
struct StageEndCase {
    const char* name;
    bool showing;  // else still pending
    bool spawn;    // else finish
};

// Adds the parameter to the existing fixture through WithParamInterface. TestWithParam would bring
// in a second testing::Test base.
class TutorialAtStageEnd : public TutorialServiceTest, public testing::WithParamInterface<StageEndCase> {};

TEST_P(TutorialAtStageEnd, TheStepGoesAndTheGameRuns) {
    const StageEndCase c = GetParam();
    Compose({Step("run", 0, 1.0f), Step("next", 0, 2.0f, true)});
    test::EventRecorder<int, const game::TutorialStateConfig&> ended(service->OnTutorialEnded());
    Start(0);
    // The first step is due at 1 s: waiting the whole second catches it on screen, waiting 0.5 s
    // catches it pending.
    Seconds(c.showing ? 1.0f : 0.5f);
    ASSERT_EQ(service->IsTutorialShowing(), c.showing);
    if (c.spawn)
        stages.SpawnCurrentStage();
    else
        stages.Finish(false);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(window->IsOpened());
    // The ended event answers a step that was shown. One dropped while pending ends silently,
    // hence 0.
    EXPECT_EQ(ended.Count(), c.showing ? 1u : 0u);
    // Long enough for both delays, 1 s and 2 s, to run out, so a step that survived the end of its
    // stage would appear here.
    Seconds(5.0f);
    EXPECT_FALSE(window->IsOpened()) << "a pending step is dropped with its stage";
    EXPECT_FALSE(popUp->IsOpened()) << "and does not chain into the next one";
    EXPECT_EQ(TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialAtStageEnd,
                         testing::Values(StageEndCase{"ShowingAtFinish", true, false},
                                         StageEndCase{"ShowingAtSpawn", true, true},
                                         StageEndCase{"PendingAtFinish", false, false},
                                         StageEndCase{"PendingAtSpawn", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialServiceTest, AStaleFinishButtonEndsNothing) {
    Compose({Step("run", 0, 1.0f), Step("next", 0, 2.0f)});
    Start(0);
    Seconds(0.5f);
    // Called at 0.5 s, halfway to the first step. The step must still show on time half a second
    // later.
    service->EndTutorial();
    EXPECT_TRUE(service->IsTutorialPending()) << "ending while a step is only pending skips nothing";
    Seconds(0.5f);
    ASSERT_TRUE(service->IsTutorialShowing());
    // The pop-up's button, behind a closed pop-up, speaks for no step on screen.
    EXPECT_FALSE(popUpFinish->Invoke());
    // Even a tap that gets through to it, its window's group left taking taps, ends nothing.
    popUp->GetComponent<engine::FadingGroup>()->SetInteractable(true);
    EXPECT_TRUE(popUpFinish->Invoke());
    EXPECT_TRUE(service->IsTutorialShowing());
    EXPECT_EQ(TimeScale(), 0.0f);
    ASSERT_TRUE(windowFinish->Invoke());
    ASSERT_FALSE(service->IsTutorialShowing());
    service->EndTutorial();
    EXPECT_TRUE(service->IsTutorialPending())
        << "a second end, from a late tap, leaves the next step pending";
}

// The first step is dropped when it comes due at 0.5 s, without a shown event. The next one keeps
// its place at 1 s, which is 0.5 s after the drop.
TEST_F(TutorialServiceTest, AStepWhoseSurfaceIsNotRegisteredIsSkippedWithoutPausing) {
    engine::LogCapture logs;
    Compose({Step("run", 0, 0.5f), Step("next", 0, 1.0f, true)}, /*window=*/false, /*popUp=*/true);
    test::EventRecorder<int, const game::TutorialStateConfig&> shown(service->OnTutorialShown());
    Start(0);
    Seconds(0.5f);
    EXPECT_EQ(TimeScale(), 1.0f) << "nothing on screen to tap, so nothing may pause";
    EXPECT_TRUE(logs.Contains("step \"run\" asks for the tutorial window, but none is registered"));
    Seconds(0.5f);
    ASSERT_EQ(shown.Count(), 1u) << "the chain goes on with the next step";
    EXPECT_EQ(std::get<1>(shown.Last()).id, "next");
    EXPECT_TRUE(popUp->IsOpened());
}

TEST_F(TutorialServiceTest, AWindowClosedByAnythingElseEndsItsStepAndGivesTheTimeBack) {
    Compose({Step("run", 0, 0.0f)});
    Start(0);
    Frames(1);
    ASSERT_EQ(TimeScale(), 0.0f);
    window->Close();
    // The window was closed behind the service's back, so the result is checked after a frame has
    // run. A finish button's effect is checked at once.
    Frames(1);
    EXPECT_FALSE(service->IsTutorialShowing());
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(TutorialServiceTest, AStageStartedAgainUnderAShowingStepEndsItFirst) {
    Compose({Step("run", 0, 0.0f)});
    Start(0);
    Frames(1);
    ASSERT_EQ(TimeScale(), 0.0f);
    // The second start comes while the scale is 0. The old step has to end before the new one
    // begins, or the paused scale could be taken for the one to restore; the last check would then
    // read 0 instead of 1.
    Start(0);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(service->IsTutorialPending());
    Frames(1);
    EXPECT_TRUE(window->IsOpened());
    ASSERT_TRUE(windowFinish->Invoke());
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace

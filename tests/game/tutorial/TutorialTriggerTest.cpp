/*
 * Checks when a tutorial step with a start trigger appears: after the stage starts, after its
 * first warning, or once a gate row comes within sight. Each test composes its steps, starts stage
 * 0, raises events on the fakes or moves the fake mover, and runs frames before it reads the
 * window, the pop-up or the service. Compose has to come before Start, because Start plays the
 * steps composed last.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/game/tutorial/TutorialFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using game::TutorialTrigger;
using test::Step;

// Rows count from 0, so row 1 is the second one, at z 28 in these tests. With popUp set the step
// is looked for in the pop-up instead of the window.
game::TutorialStateConfig Triggered(const std::string& id, float delay, TutorialTrigger trigger, int row = 0,
                                    bool popUp = false) {
    game::TutorialStateConfig step = Step(id, 0, delay, popUp);
    step.startTrigger = trigger;
    step.gateRow = row;
    return step;
}

class TutorialTriggerTest : public test::TutorialFixture {
protected:
    /// Runs the mover forward at 8 units a second (half a unit a frame) for `seconds`.
    void Run(float seconds) {
        // The added half rounds to the nearest frame: 1 second at a sixteenth of a second a frame
        // is 16 frames and 8 units, even if the division lands just under 16.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            movement.MoveTo(movement.MoverPosition().z + 0.5f);
            Frames(1);
        }
    }
};

TEST_F(TutorialTriggerTest, AWarningStepWaitsForTheFirstWarningHoweverLongTheStageTakesToBringIt) {
    Compose({Triggered("red", 0.5f, TutorialTrigger::FirstWarning)});
    Start(0);
    Seconds(20.0f);
    EXPECT_FALSE(window->IsOpened()) << "a player standing still never meets the light";
    EXPECT_TRUE(service->IsWaitingForTrigger());
    light.startBlinking.Raise();
    // Stops one frame short of the half second, so the single frame after it has to be the one
    // that opens the window.
    Seconds(0.5f - kDt);
    EXPECT_FALSE(window->IsOpened());
    Frames(1);
    EXPECT_TRUE(window->IsOpened()) << "half a second after the warning began";
}

TEST_F(TutorialTriggerTest, OnlyTheFirstWarningOfTheStageCountsAndEveryStartCountsAfresh) {
    Compose({Triggered("red", 1.0f, TutorialTrigger::FirstWarning)});
    Start(0);
    light.startBlinking.Raise();
    Seconds(0.5f);
    light.startBlinking.Raise();  // a second warning does not push the step back
    Seconds(0.5f);
    ASSERT_TRUE(window->IsOpened());
    ASSERT_TRUE(windowFinish->Invoke());
    stages.Finish(false);
    stages.SpawnCurrentStage();
    Start(0);
    Seconds(3.0f);
    EXPECT_FALSE(window->IsOpened()) << "the warning of the stage played before is not this one's";
    light.startBlinking.Raise();
    Seconds(1.0f);
    EXPECT_TRUE(window->IsOpened());
}

TEST_F(TutorialTriggerTest, AGateRowStepShowsAsItsRowComesWithinSight) {
    // Rows at 14, 28, 42: with 12 units of sight the second row is in view from z 16.
    Compose({Triggered("gates", 0.0f, TutorialTrigger::GateRowInView, 1)}, true, true, 12.0f);
    Start(0);
    Seconds(5.0f);
    EXPECT_FALSE(window->IsOpened()) << "a crowd that has not run sees no gate row";
    // From 15.5 sight reaches 27.5, short of the row at 28; from 16 it reaches exactly 28, and
    // that already counts as in view.
    movement.MoveTo(15.5f);
    Frames(1);
    EXPECT_FALSE(window->IsOpened());
    movement.MoveTo(16.0f);
    Frames(1);
    EXPECT_TRUE(window->IsOpened());
}

TEST_F(TutorialTriggerTest, AChainedRowStepSeenWhileTheFirstHeldTheScreenShowsAsSoonAsItEnds) {
    Compose({Triggered("grow", 0.0f, TutorialTrigger::GateRowInView, 0),
             Triggered("shrink", 0.0f, TutorialTrigger::GateRowInView, 1, true)},
            true, true, 12.0f);
    Start(0);
    movement.MoveTo(2.0f);
    Frames(1);
    ASSERT_TRUE(window->IsOpened());
    // The crowd stands still under the pause, so only a later run brings the second row.
    ASSERT_TRUE(windowFinish->Invoke());
    Run(1.0f);
    EXPECT_FALSE(popUp->IsOpened()) << "the second row, at 28, is not in sight from z 10";
    Run(1.0f);
    EXPECT_TRUE(popUp->IsOpened()) << "it is from z 16";
}

TEST_F(TutorialTriggerTest, AChainedStepOfTheSameTriggerKeepsTheDifferenceOfTheDelays) {
    Compose({Triggered("red", 0.0f, TutorialTrigger::FirstWarning),
             Triggered("more", 2.0f, TutorialTrigger::FirstWarning, 0, true)});
    Start(0);
    light.startBlinking.Raise();
    Frames(1);
    ASSERT_TRUE(window->IsOpened());
    // The first step stays up longer than the second one's delay of 2 seconds, so a delay counted
    // from the warning would already be over here.
    Seconds(4.0f);
    ASSERT_TRUE(windowFinish->Invoke());
    Seconds(2.0f - kDt);
    EXPECT_FALSE(popUp->IsOpened());
    Frames(1);
    EXPECT_TRUE(popUp->IsOpened()) << "two seconds after the first ended, as chained steps always do";
}

TEST_F(TutorialTriggerTest, NothingShowsOnceTheCrowdsClash) {
    Compose({Triggered("late", 3.0f, TutorialTrigger::StageStart),
             Triggered("never", 0.0f, TutorialTrigger::FirstWarning)});
    test::EventRecorder<int, const game::TutorialStateConfig&> shown(service->OnTutorialShown());
    Start(0);
    Seconds(1.0f);
    // The clash comes 1 second in, before the 3 second delay of the first step has run out; the 5
    // seconds that follow would have been enough to show it.
    clashing.started.Raise();
    Seconds(5.0f);
    light.startBlinking.Raise();
    Seconds(1.0f);
    EXPECT_EQ(shown.Count(), 0u);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(TimeScale(), 1.0f);
}

}  // namespace

/*
 * Checks when coroutine routines started on a component run, resume and end. The Host coroutines
 * append to a journal at each stage, the fixture's Frame drives the scene manager by one step, and
 * the tests compare the journal with the lines expected so far. StartRoutine itself runs a routine
 * up to its first wait, so the first lines are there before any Frame call.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using Journal = std::vector<std::string>;

class Host : public engine::Component {
public:
    // The journal is a reference held in the suspended coroutine, so it must live for as long as
    // the routine can still be resumed.
    engine::Routine WaitThenNote(Journal& journal, float seconds, bool scaled) {
        journal.push_back("begin");
        if (scaled)
            co_await engine::WaitSeconds{seconds};
        else
            co_await engine::WaitUnscaled{seconds};
        journal.push_back("end");
    }

    engine::Routine EveryFrame(Journal& journal) {
        for (int i = 0;; ++i) {
            journal.push_back("tick" + std::to_string(i));
            co_await engine::NextFrame{};
        }
    }

    engine::Routine Inner(Journal& journal) {
        journal.push_back("inner");
        co_await engine::NextFrame{};
        journal.push_back("inner done");
    }

    // Inner suspends on NextFrame, which holds Outer back too; its last line is written when Inner
    // has finished.
    engine::Routine Outer(Journal& journal) {
        journal.push_back("outer");
        co_await Inner(journal);
        journal.push_back("outer done");
    }
};

class Routines : public ::testing::Test {
protected:
    // One frame's routine step of `delta` seconds at `timeScale`.
    void Frame(float delta, float timeScale = 1.0f) {
        scenes.BeginFrame();
        scenes.RunUpdate();
        // Scaled and real time go in separately: a delta of 0.1 at time scale 0 passes 0 and 0.1,
        // which is what lets the two kinds of wait differ.
        scenes.RunRoutines(delta * timeScale, delta);
    }

    // Declared before scenes, so it is destroyed after the manager whose routines refer to it. The
    // object and host below need scenes to be built first.
    Journal journal;
    engine::SceneManager scenes;
    engine::GameObject& object = scenes.CreateGameObject("Host");
    Host& host = object.AddComponent<Host>();
};

TEST_F(Routines, RunAtOnceUntilTheFirstWaitThenResumeWhenItIsOver) {
    auto handle = host.StartRoutine(host.WaitThenNote(journal, 0.5f, true));
    EXPECT_EQ(journal, (Journal{"begin"}));
    // Four frames of 0.1 s make 0.4 s, short of the 0.5 s wait; the fifth frame reaches it.
    for (int i = 0; i < 4; ++i)
        Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"begin"}));
    EXPECT_TRUE(host.IsRoutineRunning(handle));
    Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"begin", "end"}));
    EXPECT_FALSE(host.IsRoutineRunning(handle));
}

struct ClockCase {
    const char* name;
    bool scaled;
    bool endsWhilePaused;
};

// Routines already derives from the test base class, so the parameter comes in through
// WithParamInterface and not through TestWithParam, which would bring in a second base.
class RoutineClock : public Routines, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(RoutineClock, ScaledWaitsStandStillAtTimeScaleZeroAndUnscaledOnesRun) {
    // Twenty frames at scale 0 add up to 2 s of real time and 0 s of scaled time, so of the two 1
    // s waits just the unscaled one can end.
    host.StartRoutine(host.WaitThenNote(journal, 1.0f, GetParam().scaled));
    for (int i = 0; i < 20; ++i)
        Frame(0.1f, 0.0f);
    EXPECT_EQ(journal.back() == "end", GetParam().endsWhilePaused);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoutineClock,
                         ::testing::Values(ClockCase{"Scaled", true, false},
                                           ClockCase{"Unscaled", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Routines, NextFrameResumesOncePerFrameStartingWithTheFrameAfterTheStart) {
    host.StartRoutine(host.EveryFrame(journal));
    EXPECT_EQ(journal, (Journal{"tick0"}));
    Frame(0.1f);
    Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"tick0", "tick1", "tick2"}));
}

TEST_F(Routines, RoutineEndsWhenItsObjectIsSwitchedOff) {
    auto handle = host.StartRoutine(host.EveryFrame(journal));
    Frame(0.1f);
    // Switching off ends the routine for good: tick1 came from the frame before, and the frame
    // after switching on again adds no tick2.
    object.SetActive(false);
    EXPECT_FALSE(host.IsRoutineRunning(handle));
    object.SetActive(true);
    Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"tick0", "tick1"}));
}

TEST_F(Routines, RoutineEndsWhenAnAncestorIsSwitchedOff) {
    engine::GameObject& parent = scenes.CreateGameObject("Parent");
    object.GetTransform().SetParent(&parent.GetTransform());
    host.StartRoutine(host.EveryFrame(journal));
    parent.SetActive(false);
    EXPECT_EQ(scenes.RunningRoutineCount(), 0u);
}

TEST_F(Routines, DisablingTheComponentAloneKeepsItsRoutinesRunning) {
    host.StartRoutine(host.EveryFrame(journal));
    // Unlike switching the object off, this leaves the routine resuming, so tick1 still arrives.
    host.SetEnabled(false);
    Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"tick0", "tick1"}));
}

TEST_F(Routines, RoutineEndsWhenItsObjectIsDestroyed) {
    host.StartRoutine(host.EveryFrame(journal));
    object.Destroy();
    EXPECT_EQ(scenes.RunningRoutineCount(), 0u);
    Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"tick0"}));
}

TEST_F(Routines, StopRoutineEndsOnlyThatOne) {
    Journal other;
    auto first = host.StartRoutine(host.EveryFrame(journal));
    auto second = host.StartRoutine(host.EveryFrame(other));
    host.StopRoutine(first);
    Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"tick0"}));
    EXPECT_EQ(other, (Journal{"tick0", "tick1"}));
    // Also ends the second routine while the local journal it refers to still exists.
    host.StopAllRoutines();
    EXPECT_FALSE(host.IsRoutineRunning(second));
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    host.StartRoutine(host.Outer(journal));
    // Starting Outer runs straight through into Inner up to its wait, all within StartRoutine. One
    // frame then finishes Inner and carries on with Outer, with no extra frame between them.
    EXPECT_EQ(journal, (Journal{"outer", "inner"}));
    Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"outer", "inner", "inner done", "outer done"}));
    EXPECT_EQ(scenes.RunningRoutineCount(), 0u);
}

TEST_F(Routines, WaitUntilResumesOnTheFrameTheConditionHolds) {
    bool open = false;
    // A coroutine lambda reaches its captures through the closure object, so the closure is a
    // named local that outlives the suspended routine; calling a temporary would leave the
    // captures dangling.
    auto gate = [&]() -> engine::Routine {
        co_await engine::WaitUntil{[&] { return open; }};
        journal.push_back("through");
    };
    host.StartRoutine(gate());
    Frame(0.1f);
    EXPECT_TRUE(journal.empty());
    open = true;
    Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"through"}));
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    engine::LogCapture log;
    object.SetActive(false);
    // EveryFrame is called before StartRoutine can refuse, so the empty journal also shows that
    // making a routine does not run its body.
    auto handle = host.StartRoutine(host.EveryFrame(journal));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "inactive"), 1);
}

}  // namespace

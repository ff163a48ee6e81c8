/*
 * Steps the tween manager by hand with chosen frame times, so expected values can be worked out on
 * paper. Tests attach tweens or delayed calls to local floats and counters, call Update with a
 * scaled and an unscaled delta, then compare the value, the write count, the handle and
 * ActiveCount. Callbacks run inside Update, which is how the tests reach the cases where a
 * callback kills, starts or updates tweens while the manager is at work. Callbacks hold locals by
 * reference, so those must outlive the updates that can still reach them. Bad input is checked
 * through the captured log.
 */
#include "engine/tween/Tweens.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::Ease;
using engine::LogCapture;
using engine::LogLevel;
using engine::LoopType;
using engine::TweenHandle;
using engine::Tweens;

// A float somewhere in the game, reached the way game code reaches its own fields.
struct Value {
    float v = 0.0f;
    // Counts setter calls, so a test can tell a tween that wrote nothing from one that wrote the
    // same number again.
    int writes = 0;
};

// The address of value is the target that Kill and IsTweening look up, so two tweens made on one
// Value are killed together. Both lambdas refer to value itself, which must stay in place while
// the tween can still be updated.
TweenHandle TweenValue(Tweens& tweens, Value& value, float end, float duration) {
    return tweens.To<float>(
        &value, [&value] { return value.v; },
        [&value](const float& v) {
            value.v = v;
            ++value.writes;
        },
        end, duration);
}

// Both clocks advance together but by separate amounts; passing zero for one freezes it while the
// other runs.
void RunFrames(Tweens& tweens, int frames, float scaledDelta, float unscaledDelta) {
    for (int i = 0; i < frames; ++i)
        tweens.Update(scaledDelta, unscaledDelta);
}

TEST(Tweens, ScaledTweenStandsStillAtTimeScaleZeroWhileUnscaledOneCompletes) {
    Tweens tweens;
    Value scaled{2.0f};
    Value unscaled{2.0f};
    int scaledDone = 0;
    int unscaledDone = 0;
    TweenHandle s = TweenValue(tweens, scaled, 5.0f, 0.5f).OnComplete([&] { ++scaledDone; });
    TweenHandle u =
        TweenValue(tweens, unscaled, 5.0f, 0.5f).SetUnscaled().OnComplete([&] { ++unscaledDone; });

    // Sixty frames give the unscaled clock a full second, twice the duration, while the scaled
    // clock gets nothing.
    RunFrames(tweens, 60, 0.0f, 1.0f / 60.0f);

    EXPECT_EQ(scaled.v, 2.0f);
    EXPECT_TRUE(s.IsActive());
    EXPECT_EQ(scaledDone, 0);
    EXPECT_EQ(unscaled.v, 5.0f);
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(unscaledDone, 1);

    // Time flows again: the scaled one now runs its full half second.
    RunFrames(tweens, 29, 1.0f / 60.0f, 1.0f / 60.0f);
    // 29 frames are about 0.483 s, just short of the half second; two more make about 0.517 s.
    // This shows that the frozen second was not counted towards the scaled tween.
    EXPECT_LT(scaled.v, 5.0f);
    RunFrames(tweens, 2, 1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(scaled.v, 5.0f);
    EXPECT_EQ(scaledDone, 1);
}

TEST(Tweens, ScaledAndUnscaledDelayedCallsCountTheirOwnTime) {
    Tweens tweens;
    int scaledCalls = 0;
    int unscaledCalls = 0;
    tweens.DelayedCall(0.1f, [&] { ++scaledCalls; });
    tweens.DelayedCall(
        0.1f, [&] { ++unscaledCalls; }, true);

    // Ten frames of 0.02 s are 0.2 s, well past the 0.1 s delay, so rounding in the sum cannot
    // decide the result. The second run swaps the clocks, and the unscaled call must not run
    // again.
    RunFrames(tweens, 10, 0.0f, 0.02f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    RunFrames(tweens, 10, 0.02f, 0.0f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(unscaledCalls, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// One run from start to end, stepped by delta on both clocks. The numbers are mostly ones a float
// cannot hold exactly, so a final value computed as start plus difference could miss the end by a
// rounding error.
struct EndpointCase {
    Ease ease;
    float start;
    float end;
    float duration;
    float delta;
};

class TweenEndpoints : public testing::TestWithParam<EndpointCase> {};

// The end value is compared with EXPECT_EQ rather than a tolerance: the last write must be the
// given end value itself. That matters most for eases such as OutBack and InBack, whose curves
// leave the range between start and end on the way.
TEST_P(TweenEndpoints, LandExactlyOnTheEndValueAndCompleteOnce) {
    const EndpointCase& c = GetParam();
    Tweens tweens;
    Value value{c.start};
    int completed = 0;
    TweenValue(tweens, value, c.end, c.duration).SetEase(c.ease).OnComplete([&] {
        ++completed;
        EXPECT_EQ(value.v, c.end) << "the end value is written before OnComplete";
    });
    int frames = 0;
    // The frame limit turns a tween that never ends into a failed check instead of a hung test.
    // The longest case here, 0.5 s in steps of 0.011 s, needs about 46 frames.
    while (tweens.ActiveCount() > 0 && frames < 1000) {
        tweens.Update(c.delta, c.delta);
        ++frames;
    }
    EXPECT_EQ(value.v, c.end);
    EXPECT_EQ(completed, 1);
    // Nothing more is written once it is over.
    const int writes = value.writes;
    RunFrames(tweens, 5, c.delta, c.delta);
    EXPECT_EQ(value.writes, writes);
}

// Most durations are not whole multiples of their delta, so the last frame overshoots: 1.0 s in
// steps of 0.07 s ends at 1.05 s. The OutCubic case goes furthest, with one frame a hundred times
// as long as the tween.
INSTANTIATE_TEST_SUITE_P(Eases, TweenEndpoints,
                         testing::Values(EndpointCase{Ease::OutQuad, 0.1f, 0.7f, 0.3f, 1.0f / 60.0f},
                                         EndpointCase{Ease::Linear, -3.3f, 1e-3f, 1.0f, 0.07f},
                                         EndpointCase{Ease::InQuad, 0.3f, 0.1f, 0.25f, 1.0f / 30.0f},
                                         EndpointCase{Ease::InOutQuad, 1.0f / 3.0f, 2.0f / 3.0f, 0.5f,
                                                      0.011f},
                                         EndpointCase{Ease::OutBack, 0.0f, 0.9f, 0.5f, 1.0f / 60.0f},
                                         EndpointCase{Ease::InOutSine, 7.7f, -0.2f, 0.9f, 0.1f},
                                         EndpointCase{Ease::OutCubic, 0.0f, 1.0f, 0.01f, 1.0f},
                                         EndpointCase{Ease::InBack, 5.0f, 5.1f, 2.0f, 0.3f}));

TEST(Tweens, DefaultEaseIsOutQuadFromTheValueAtTheStart) {
    Tweens tweens;
    Value value{1.0f};
    TweenValue(tweens, value, 3.0f, 1.0f);
    tweens.Update(0.5f, 0.5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so the value is 1 + 2 * 0.75 = 2.5; a linear
    // ease would give 2.0.
    EXPECT_NEAR(value.v, 1.0f + 2.0f * 0.75f, 1e-5f);
}

TEST(Tweens, DelayHoldsTheTweenAndItsStartIsReadWhenTheDelayEnds) {
    Tweens tweens;
    Value value{0.0f};
    TweenValue(tweens, value, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);

    tweens.Update(0.4f, 0.4f);
    EXPECT_EQ(value.writes, 0);
    // Someone else moves the value during the delay: the tween starts from there.
    value.v = 6.0f;
    // 0.1 s finishes the delay and 0.5 s of the tween remains in this frame.
    tweens.Update(0.6f, 0.6f);
    // Half of the way from 6 to 10 is 8. Had the start been read when the tween was made, the
    // result would be 5; had the rest of the frame been dropped, it would still be 6.
    EXPECT_NEAR(value.v, 8.0f, 1e-5f);
}

// Two tweens of different lengths share the killed target, so the test fails if Kill stops at the
// first match. The third has its own target and must still reach its end.
TEST(Tweens, KillOfOneTargetLeavesOthersRunningAndCallsNoOnComplete) {
    Tweens tweens;
    Value killed{0.0f};
    Value kept{0.0f};
    int killedDone = 0;
    int keptDone = 0;
    TweenHandle a = TweenValue(tweens, killed, 1.0f, 1.0f).OnComplete([&] { ++killedDone; });
    TweenHandle b = TweenValue(tweens, killed, 2.0f, 2.0f).OnComplete([&] { ++killedDone; });
    TweenHandle c = TweenValue(tweens, kept, 1.0f, 1.0f).OnComplete([&] { ++keptDone; });

    tweens.Update(0.5f, 0.5f);
    const float frozen = killed.v;
    EXPECT_TRUE(tweens.IsTweening(&killed));
    tweens.Kill(&killed);

    EXPECT_FALSE(tweens.IsTweening(&killed));
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    // Ten frames of 0.5 s outlast both killed tweens, so a survivor would have moved the value or
    // counted a completion.
    RunFrames(tweens, 10, 0.5f, 0.5f);
    EXPECT_EQ(killed.v, frozen);
    EXPECT_EQ(killedDone, 0);
    EXPECT_EQ(kept.v, 1.0f);
    EXPECT_EQ(keptDone, 1);
}

// Killing through a handle ends that one entry, unlike Kill with a target. The other tween is due
// at the same moment, one second in, and must still finish.
TEST(Tweens, KillOfOneHandleLeavesTheOtherTweensOfItsTarget) {
    Tweens tweens;
    Value value{0.0f};
    bool killedCompleted = false;
    TweenHandle first = tweens.DelayedCall(1.0f, [&] { killedCompleted = true; });
    TweenHandle second = TweenValue(tweens, value, 1.0f, 1.0f);
    first.Kill();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    RunFrames(tweens, 3, 0.5f, 0.5f);
    EXPECT_FALSE(killedCompleted);
    EXPECT_EQ(value.v, 1.0f);
}

TEST(Tweens, KillAllStopsTweensAndDelayedCallsOfBothClocks) {
    Tweens tweens;
    Value value{0.0f};
    int calls = 0;
    TweenValue(tweens, value, 1.0f, 1.0f).OnComplete([&] { ++calls; });
    tweens.DelayedCall(0.2f, [&] { ++calls; });
    tweens.DelayedCall(
        0.2f, [&] { ++calls; }, true);
    tweens.DelayedCall(0.0f, [&] { ++calls; });
    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(calls, 1);  // the zero-second call
    // Four entries were made and the zero-second call has ended; the tween and the two 0.2 s
    // calls, one on each clock, are still waiting.
    EXPECT_EQ(tweens.ActiveCount(), 3u);

    tweens.KillAll();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    const float frozen = value.v;
    RunFrames(tweens, 20, 0.1f, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(value.v, frozen);
}

// Something a delayed call can belong to, as a component does.
struct Owner : engine::Tracked {
    // Lives in the owner, so it can be read only while the owner exists; calls of a destroyed
    // owner are counted in a local instead.
    int calls = 0;
};

TEST(Tweens, OwnedDelayedCallRunsOnceWhileItsOwnerLivesAndNeverAfterItIsGone) {
    Tweens tweens;
    auto kept = std::make_unique<Owner>();
    auto gone = std::make_unique<Owner>();
    int goneCalls = 0;
    tweens.DelayedCall(*kept, 0.2f, [owner = kept.get()] { ++owner->calls; });
    tweens.DelayedCall(*gone, 0.2f, [&goneCalls] { ++goneCalls; });
    tweens.DelayedCall(
        *gone, 0.2f, [&goneCalls] { ++goneCalls; }, true);
    tweens.Update(0.1f, 0.1f);
    // The owner goes at 0.1 s, halfway through the delay of its two calls, one on each clock. The
    // final ActiveCount of zero shows that orphaned calls are removed and not merely skipped.
    gone.reset();
    RunFrames(tweens, 5, 0.1f, 0.1f);
    EXPECT_EQ(kept->calls, 1);
    EXPECT_EQ(goneCalls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, OwnedDelayedCallStopsWithKillOfItsOwnerAndWithKillAll) {
    Tweens tweens;
    Owner first, second;
    tweens.DelayedCall(first, 0.1f, [&first] { ++first.calls; });
    tweens.DelayedCall(second, 0.1f, [&second] { ++second.calls; });
    // The owner's address serves as the target, so the same IsTweening and Kill that work on a
    // tweened value find an owned call.
    EXPECT_TRUE(tweens.IsTweening(&first));
    tweens.Kill(&first);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    tweens.KillAll();
    RunFrames(tweens, 3, 0.1f, 0.1f);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 0);
}

TEST(Tweens, DelayedCallThatSchedulesAnotherRunsItOnItsOwnDelay) {
    Tweens tweens;
    std::vector<std::string> calls;
    // The inner delays count from the update that ran the first call. With steps of 0.1, 0.05 and
    // 0.05 s, the zero delay runs at 0.15 s and the 0.1 s delay at 0.2 s.
    tweens.DelayedCall(0.1f, [&] {
        calls.push_back("first");
        tweens.DelayedCall(0.1f, [&] { calls.push_back("second"); });
        // A zero delay still waits for the next update rather than running inside this one.
        tweens.DelayedCall(0.0f, [&] { calls.push_back("next update"); });
    });

    tweens.Update(0.1f, 0.1f);
    EXPECT_EQ(calls, std::vector<std::string>({"first"}));
    tweens.Update(0.05f, 0.05f);
    EXPECT_EQ(calls, std::vector<std::string>({"first", "next update"}));
    tweens.Update(0.05f, 0.05f);
    EXPECT_EQ(calls, std::vector<std::string>({"first", "next update", "second"}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, CallbackKillingItsOwnTweenStopsItWithoutOnComplete) {
    Tweens tweens;
    Value value{0.0f};
    int completed = 0;
    int writes = 0;
    // Declared before the tween because the setter refers to it. The handle is assigned before the
    // first Update, so it already names the tween when the setter kills it.
    TweenHandle self;
    self = tweens
               .To<float>(
                   &value, [&] { return value.v; },
                   [&](const float& v) {
                       value.v = v;
                       if (++writes == 2)
                           self.Kill();
                   },
                   1.0f, 1.0f)
               .OnComplete([&] { ++completed; });

    RunFrames(tweens, 10, 0.3f, 0.3f);
    // Frames of 0.3 s write at 0.3 and 0.6 s, and the second write kills the tween. Without that,
    // the fourth frame would reach the end and complete it.
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_LT(value.v, 1.0f);
}

// Depends on entries being stepped in the order they were made. The first call kills the tween
// behind it, the second clears the rest, and everything is already due in this one 0.2 s update.
TEST(Tweens, KillFromACallbackStopsLaterTweensInTheSameUpdate) {
    Tweens tweens;
    Value later{0.0f};
    int laterCalls = 0;
    tweens.DelayedCall(0.1f, [&] { tweens.Kill(&later); });
    tweens.DelayedCall(0.1f, [&] { tweens.KillAll(); });
    TweenValue(tweens, later, 1.0f, 0.1f).OnComplete([&] { ++laterCalls; });
    tweens.DelayedCall(0.1f, [&] { ++laterCalls; });

    tweens.Update(0.2f, 0.2f);
    EXPECT_EQ(later.writes, 0);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, TweenStartedFromACallbackTakesItsFirstStepInTheNextUpdate) {
    Tweens tweens;
    Value value{0.0f};
    TweenHandle started;
    tweens.DelayedCall(0.0f, [&] { started = TweenValue(tweens, value, 1.0f, 1.0f).SetEase(Ease::Linear); });
    tweens.Update(0.25f, 0.25f);
    EXPECT_TRUE(started.IsActive());
    // The new tween gets no share of the frame that started it. The next 0.25 s is its first step,
    // a quarter of the way on a linear ease.
    EXPECT_EQ(value.writes, 0);
    tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(value.v, 0.25f, 1e-6f);
}

TEST(Tweens, HandleIsInactiveOnceCompletedEvenInsideItsOwnOnComplete) {
    Tweens tweens;
    TweenHandle handle;
    // Starts as true so that the check below fails too if the callback never runs.
    bool activeInside = true;
    handle = tweens.DelayedCall(0.1f, [&] { activeInside = handle.IsActive(); });
    EXPECT_TRUE(handle.IsValid());
    EXPECT_TRUE(handle.IsActive());
    tweens.Update(0.1f, 0.1f);
    EXPECT_FALSE(activeInside);
    EXPECT_FALSE(handle.IsActive());
    // Setting up a finished tween does nothing.
    handle.SetEase(Ease::Linear).SetDelay(1.0f).Kill();
    EXPECT_FALSE(TweenHandle().IsActive());
}

// The inner scope destroys the manager while its call is still pending. The handle must then
// report inactive, and its setters and Kill must do nothing.
TEST(Tweens, HandleOutlivingItsManagerDoesNothing) {
    TweenHandle handle;
    {
        Tweens tweens;
        handle = tweens.DelayedCall(1.0f, [] {});
        EXPECT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    handle.SetLoops(2).OnComplete([] {}).Kill();
}

// The end depends on the direction of the last round: an even number of Yoyo rounds finishes back
// at the start, 0, while an odd number or Restart finishes at 1.
struct LoopCase {
    int loops;
    LoopType type;
    float expectedEnd;
};

class TweenLoops : public testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, PlayTheirRoundsAndEndWhereTheLastRoundEnds) {
    const LoopCase& c = GetParam();
    Tweens tweens;
    Value value{0.0f};
    int completed = 0;
    TweenValue(tweens, value, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
        ++completed;
    });
    // Half-way through the second round.
    tweens.Update(1.5f, 1.5f);
    EXPECT_NEAR(value.v, 0.5f, 1e-5f);
    tweens.Update(0.25f, 0.25f);
    // At 1.75 s the second round is three quarters done: Restart has climbed to 0.75, while Yoyo
    // has come down from 1 to 0.25. The halfway check above cannot tell the two apart.
    EXPECT_NEAR(value.v, c.type == LoopType::Yoyo ? 0.25f : 0.75f, 1e-5f);
    RunFrames(tweens, 20, 0.25f, 0.25f);
    EXPECT_EQ(value.v, c.expectedEnd);
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Rounds, TweenLoops,
                         testing::Values(LoopCase{2, LoopType::Restart, 1.0f},
                                         LoopCase{3, LoopType::Restart, 1.0f},
                                         LoopCase{2, LoopType::Yoyo, 0.0f},
                                         LoopCase{3, LoopType::Yoyo, 1.0f}));

TEST(Tweens, EndlessLoopRunsUntilKilled) {
    Tweens tweens;
    Value value{0.0f};
    int completed = 0;
    TweenHandle handle =
        TweenValue(tweens, value, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    RunFrames(tweens, 100, 0.1f, 0.1f);
    EXPECT_TRUE(handle.IsActive());
    // A very long frame neither ends it nor takes long.
    tweens.Update(1e6f, 1e6f);
    EXPECT_TRUE(handle.IsActive());
    tweens.Kill(&value);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(Tweens, EndlessYoyoKeepsTurningRoundAcrossLongFrames) {
    Tweens tweens;
    Value value{0.0f};
    TweenValue(tweens, value, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // Three rounds and a fifth: the fourth round runs backwards.
    tweens.Update(1.6f, 1.6f);
    EXPECT_NEAR(value.v, 0.8f, 1e-4f);
    // The total is now 2.1 s, or 4.2 rounds: the fifth runs forwards and stands at 0.2. One more
    // second adds two whole rounds, which keeps both direction and position.
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(value.v, 0.2f, 1e-4f);
    tweens.Update(1.0f, 1.0f);
    EXPECT_NEAR(value.v, 0.2f, 1e-4f);
}

TEST(Tweens, BadInputIsRefusedWithALogLine) {
    LogCapture log;
    Tweens tweens;
    Value value{0.0f};

    EXPECT_FALSE(tweens
                     .To<float>(
                         &value, nullptr, [](const float&) {}, 1.0f, 1.0f)
                     .IsValid());
    EXPECT_EQ(log.Count(LogLevel::Error, "getter and a setter"), 1);
    EXPECT_FALSE(tweens.DelayedCall(1.0f, nullptr).IsValid());
    EXPECT_EQ(log.Count(LogLevel::Error, "DelayedCall"), 1);

    tweens.Kill(nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "KillAll"), 1);

    TweenHandle loops = TweenValue(tweens, value, 1.0f, 1.0f).SetLoops(0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "loops"), 1);
    // Ended here because it animates the same value as the tween below and would write to it as
    // well.
    loops.Kill();

    // A negative duration finishes at the next update, at its end value.
    TweenHandle negative = TweenValue(tweens, value, 4.0f, -1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "duration"), 1);
    tweens.Update(-0.1f, 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "frame times"), 1);
    // Both times are bad, yet the update adds a single warning. It must still finish the tween of
    // negative duration and leave the value at 4.
    tweens.Update(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(LogLevel::Warning, "frame times"), 2);
    EXPECT_FALSE(negative.IsActive());
    EXPECT_EQ(value.v, 4.0f);
}

TEST(Tweens, UpdateFromInsideACallbackIsIgnored) {
    LogCapture log;
    Tweens tweens;
    int later = 0;
    tweens.DelayedCall(0.1f, [&] { tweens.Update(1.0f, 1.0f); });
    tweens.DelayedCall(0.5f, [&] { ++later; });
    tweens.Update(0.1f, 0.1f);
    // Had the inner Update taken its one second, the 0.5 s call would have come due; it must stay
    // waiting.
    EXPECT_EQ(log.Count(LogLevel::Error, "inside a tween's callback"), 1);
    EXPECT_EQ(later, 0);
}

}  // namespace

// An ended tween's room goes to the next one: the old handle names the old tween only, never the new one,
// whether the room came from the ended tween itself or from the room made beforehand.
TEST(Tweens, AHandleOfAnEndedTweenNeverReachesTheTweenThatReusesItsRoom) {
    // Runs once with room that the ended tween gave back and once with room reserved up front.
    for (const bool reserved : {false, true}) {
        Tweens tweens;
        if (reserved)
            tweens.Reserve(4);
        Value first;
        Value second;
        TweenHandle old = TweenValue(tweens, first, 1.0f, 0.1f);
        tweens.Update(0.2f, 0.2f);
        ASSERT_FALSE(old.IsActive()) << "reserved " << reserved;
        TweenHandle fresh = TweenValue(tweens, second, 1.0f, 1.0f);
        int completed = 0;
        fresh.OnComplete([&completed] { ++completed; });
        old.Kill();
        // If this reached the new tween, a five-second delay would keep it from finishing in the
        // one-second update below.
        old.SetDelay(5.0f);
        EXPECT_TRUE(fresh.IsActive()) << "reserved " << reserved;
        EXPECT_FALSE(old == fresh) << "reserved " << reserved;
        tweens.Update(1.0f, 1.0f);
        EXPECT_FLOAT_EQ(second.v, 1.0f) << "reserved " << reserved;
        EXPECT_EQ(completed, 1) << "reserved " << reserved;
        EXPECT_EQ(tweens.ActiveCount(), 0u) << "reserved " << reserved;
    }
}

/*
 * Drives engine::Engine one Frame at a time and checks the order of its steps and how fixed steps,
 * routines and input follow the frames. A Recorder component and the fixture's scene and frame-end
 * subscriptions all append words to one journal, so comparing the whole journal pins the order
 * across components, scenes and the engine. A component's first frame also writes "start", so
 * tests that compare exact contents run a zero-length frame and clear the journal first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/support/fakes/FakeDrawingBackend.h"

namespace {

using Journal = std::vector<std::string>;

// Writes one word for each callback the engine makes. It keeps a reference to the journal, which
// must therefore outlive it.
class Recorder : public engine::Component {
public:
    explicit Recorder(Journal& journal) : _journal(journal) {}

    // Hooks that let a test act in the middle of a frame, after the step's word is written. A hook
    // that clears or replaces itself does so as its last statement, because the assignment can
    // destroy the closure that is still running.
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

    // Each pass suspends until the next frame, so the endless loop writes one word per frame;
    // without the co_await it would never give control back.
    engine::Routine Ticking() {
        for (;;) {
            _journal.push_back("routine");
            co_await engine::NextFrame{};
        }
    }

    // The note is taken by value because the coroutine outlives the call that starts it: its frame
    // keeps a copy, where a reference to the caller's temporary would dangle.
    engine::Routine After(float seconds, bool scaled, std::string note) {
        if (scaled)
            co_await engine::WaitSeconds{seconds};
        else
            co_await engine::WaitUnscaled{seconds};
        _journal.push_back(note);
    }

protected:
    void Start() override { _journal.push_back("start"); }
    void FixedUpdate() override { _journal.push_back("fixed"); }
    void Update() override {
        _journal.push_back("update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override {
        _journal.push_back("late");
        if (onLateUpdate)
            onLateUpdate();
    }
    void BeforeDraw() override { _journal.push_back("draw"); }

private:
    Journal& _journal;
};

class EngineFrame : public ::testing::Test {
protected:
    void SetUp() override {
        engine.GetScenes().RegisterScene("Stage", 1, [this](engine::Scene&) { journal.push_back("build"); });
        engine.GetScenes().OnSceneLoaded().Subscribe(this, [this](engine::Scene& s, engine::LoadSceneMode) {
            journal.push_back("loaded " + s.GetName());
        });
        engine.OnFrameEnd().Subscribe(this, [this] { journal.push_back("end"); });
    }

    Recorder& MakeRecorder() {
        return engine.GetScenes().CreateGameObject("Recorder").AddComponent<Recorder>(journal);
    }

    // Declared before the engine, so it is destroyed after it; components and subscriptions can
    // still write here while the engine is torn down.
    Journal journal;
    engine::Engine engine;
};

TEST_F(EngineFrame, RunsTheStepsInTheirOrder) {
    engine.GetTime().SetFixedDeltaTime(0.02f);
    Recorder& recorder = MakeRecorder();
    recorder.StartRoutine(recorder.Ticking());
    engine.Frame(0.0f);  // Start happens here; fixed steps only count for started components
    journal.clear();
    recorder.onUpdate = [&] {
        engine.GetScenes().LoadSceneAsync("Stage");
        recorder.onUpdate = nullptr;
    };

    // A delta equal to the fixed step gives exactly one "fixed". The scene asked for in update is
    // built only after "late", and there is no "draw" because no drawing backend has been set.
    engine.Frame(0.02f);
    EXPECT_EQ(journal, (Journal{"fixed", "update", "routine", "late", "build", "loaded Stage", "end"}));
}

TEST_F(EngineFrame, BeforeDrawRunsAfterTheSceneStepOnlyWhileTheBackendDrawsFrames) {
    // A fixed step of a whole second keeps "fixed" out of the short frames below.
    engine.GetTime().SetFixedDeltaTime(1.0f);
    Recorder& recorder = MakeRecorder();
    Recorder& switchedOff = MakeRecorder();
    engine.Frame(0.0f);
    // Both recorders share the journal, so a call to the inactive one would appear as a doubled
    // word.
    switchedOff.GetGameObject().SetActive(false);
    engine.SetRenderBackend(std::make_unique<test::FakeDrawingBackend>());
    journal.clear();
    recorder.onUpdate = [&] {
        engine.GetScenes().LoadSceneAsync("Stage");
        recorder.onUpdate = nullptr;
    };
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(journal, (Journal{"update", "late", "build", "loaded Stage", "draw", "end"}));

    // Back on the null backend, as headless: nothing draws, so nothing prepares a picture.
    engine.SetRenderBackend(nullptr);
    journal.clear();
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(journal, (Journal{"update", "late", "end"}));
}

TEST_F(EngineFrame, SceneRequestedDuringUpdateIsNotLoadedUntilTheSceneStep) {
    Recorder& recorder = MakeRecorder();
    // Starts as true so that the test fails if the late hook never runs.
    bool loadedAtLate = true;
    recorder.onUpdate = [&] {
        // Completed hands over the finished operation, whose scene is made active there; the last
        // check shows that this callback ran.
        if (!engine.GetScenes().GetSceneByName("Stage"))
            engine.GetScenes().LoadSceneAsync("Stage")->Completed().Subscribe(
                this, [&](engine::SceneOperation& op) { engine.GetScenes().SetActiveScene(*op.GetScene()); });
        recorder.onUpdate = nullptr;
    };
    recorder.onLateUpdate = [&] {
        loadedAtLate = engine.GetScenes().GetSceneByName("Stage") != nullptr;
        recorder.onLateUpdate = nullptr;
    };
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(loadedAtLate);
    ASSERT_NE(engine.GetScenes().GetSceneByName("Stage"), nullptr);
    EXPECT_EQ(engine.GetScenes().GetActiveScene()->GetName(), "Stage");
}

// One frame length and the number of fixed steps it must produce; the name becomes the test's
// suffix.
struct FixedCase {
    const char* name;
    float delta;
    int fixedSteps;
};

class FixedSteps : public EngineFrame, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, FollowTheFrameDelta) {
    engine.GetTime().SetFixedDeltaTime(0.02f);
    MakeRecorder();
    // Gets Start out of the way without adding time, so the measured frame begins with nothing
    // left over from an earlier one.
    engine.Frame(0.0f);
    journal.clear();
    engine.Frame(GetParam().delta);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "fixed"), GetParam().fixedSteps);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late"), 1);
}

// With a step of 0.02, a frame of 0.045 holds two whole steps and leaves 0.005 over, while 0.01 is
// only half a step.
INSTANTIATE_TEST_SUITE_P(Cases, FixedSteps,
                         ::testing::Values(FixedCase{"ShortFrameHasNone", 0.01f, 0},
                                           FixedCase{"OneStepFrame", 0.02f, 1},
                                           FixedCase{"LongFrameHasTwo", 0.045f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFrame, AtTimeScaleZeroScaledRoutinesStandStillAndUnscaledOnesRun) {
    Recorder& recorder = MakeRecorder();
    recorder.StartRoutine(recorder.After(0.5f, true, "scaled"));
    recorder.StartRoutine(recorder.After(0.5f, false, "unscaled"));
    engine.GetTime().SetTimeScale(0.0f);
    // Sixty frames make one second of unscaled time, twice what the unscaled wait needs, while
    // scaled time stays at zero and brings no fixed steps.
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "unscaled"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "scaled"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "fixed"), 0);

    engine.GetTime().SetTimeScale(1.0f);
    // Thirty frames of 1/60 add up to the 0.5 seconds of the scaled wait; the one extra leaves
    // room for rounding.
    for (int i = 0; i < 31; ++i)
        engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "scaled"), 1);
}

TEST_F(EngineFrame, ComponentsReachTheirEngineAndItsInput) {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    // The press is scripted for the second frame. PointerDown is true in that frame alone, while
    // PointerHeld stays true afterwards because no release follows.
    source->PointerDownAt(2, {100.0f, 200.0f});
    engine.SetInputSource(std::move(source));
    Recorder& recorder = MakeRecorder();
    std::vector<bool> downInUpdate;
    recorder.onUpdate = [&] {
        engine::Engine* reached = recorder.GetEngine();
        // Inside a lambda this assertion leaves only the lambda, so a wrong engine is reported and
        // the frame carries on.
        ASSERT_EQ(reached, &engine);
        downInUpdate.push_back(reached->GetInput().PointerDown());
        recorder.onUpdate = [&] { downInUpdate.push_back(recorder.GetEngine()->GetInput().PointerDown()); };
    };
    for (int i = 0; i < 3; ++i)
        engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(downInUpdate, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(engine.GetInput().PointerHeld());
    EXPECT_EQ(engine.FrameCount(), 3);
}

// Changes one engine's scenes, time scale and frame count, then checks that the fixture's engine
// still has its starting values, so no such state is shared between them.
TEST_F(EngineFrame, EnginesAreIndependent) {
    engine::Engine other;
    other.GetScenes().CreateGameObject("Only here");
    other.GetTime().SetTimeScale(0.5f);
    other.Frame(0.1f);
    EXPECT_EQ(engine.GetScenes().SceneCount(), 0u);
    EXPECT_FLOAT_EQ(engine.GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(engine.FrameCount(), 0);
    EXPECT_EQ(other.FrameCount(), 1);
    EXPECT_EQ(engine.GetPrefs(), nullptr);
}

// NaN compares false with everything, so a plain test for a delta below zero would miss it; hence
// both inputs. Such frames still count, but real time does not move.
TEST_F(EngineFrame, ADeltaThatIsNotATimeRunsAsZeroWithAWarning) {
    engine::LogCapture log;
    engine.Frame(std::numeric_limits<float>::quiet_NaN());
    engine.Frame(-1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not a time"), 2);
    EXPECT_DOUBLE_EQ(engine.GetTime().RealTime(), 0.0);
    EXPECT_EQ(engine.FrameCount(), 2);
}

// No frame runs and nothing destroys the object by hand, so the engine's own destructor has to
// bring about OnDestroy.
TEST_F(EngineFrame, TeardownStillSaysGoodbyeToComponents) {
    Journal goodbye;
    class Leaver : public engine::Component {
    public:
        explicit Leaver(Journal& j) : _j(j) {}

    protected:
        void OnDestroy() override { _j.push_back("destroyed"); }

    private:
        Journal& _j;
    };
    {
        // The inner block ends the engine before the check, and the journal outside it is still
        // there to be written to.
        engine::Engine shortLived;
        shortLived.GetScenes().CreateGameObject("L").AddComponent<Leaver>(goodbye);
    }
    EXPECT_EQ(goodbye, (Journal{"destroyed"}));
}

}  // namespace

/*
 * Checks what a running frame step does when one component's callback changes another: who is
 * still called, who is skipped and who has to wait. The fixture's tests run for the fixed, Update
 * and late steps alike, with a parameter choosing both the hook to install and the step to run.
 * The walk follows creation order, so a change takes effect in the same step for components
 * further along and in the next for those already passed. Separate tests cover the order after
 * pooling and a scene unloaded in mid-step.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/Probe.h"

namespace {

using Journal = std::vector<std::string>;

enum class Step { Fixed, Update, Late };

// The callback text must match what a probe writes to the journal for that step, since expected
// entries are built from it. It also serves as the name of the test case.
struct StepCase {
    Step step;
    const char* callback;
};

// Two started components a and b, in that order, on objects A and B; each case changes b (or a) from
// inside one step's callbacks and checks who else gets that step's callback.
class FrameWalk : public ::testing::TestWithParam<StepCase> {
protected:
    void SetUp() override {
        a = &scenes.CreateGameObject("A").AddComponent<test::Probe>(journal, "a");
        bObject = &scenes.CreateGameObject("B");
        b = &bObject->AddComponent<test::Probe>(journal, "b");
        // Gets both starts done, because a component that is not started is left out of the walks,
        // and the tests need a and b to take part from the beginning.
        scenes.BeginFrame();
        scenes.RunUpdate();
        journal.clear();
    }

    // Replaces the hook of the step under test; passing nullptr removes it before a second walk.
    void Hook(test::Probe& probe, std::function<void()> hook) {
        switch (GetParam().step) {
            case Step::Fixed:
                probe.onFixedUpdate = std::move(hook);
                break;
            case Step::Update:
                probe.onUpdate = std::move(hook);
                break;
            case Step::Late:
                probe.onLateUpdate = std::move(hook);
                break;
        }
    }

    // Runs the one step alone, so the journal holds no entries from the other two.
    void Run() {
        switch (GetParam().step) {
            case Step::Fixed:
                scenes.RunFixedUpdate();
                break;
            case Step::Update:
                scenes.RunUpdate();
                break;
            case Step::Late:
                scenes.RunLateUpdate();
                break;
        }
    }

    // "<name>.<this step's callback>"
    static std::string Got(const std::string& name) { return name + "." + GetParam().callback; }

    // Has to outlive the manager, whose teardown still makes the probes write, so it is declared
    // above it.
    Journal journal;
    engine::SceneManager scenes;
    test::Probe* a = nullptr;
    engine::GameObject* bObject = nullptr;
    test::Probe* b = nullptr;
};

TEST_P(FrameWalk, ComponentDisabledByAnEarlierOneGetsNoCallbackLaterInTheStep) {
    Hook(*a, [&] { b->SetEnabled(false); });
    Run();
    EXPECT_EQ(journal, (Journal{Got("a"), "b.OnDisable"}));
}

TEST_P(FrameWalk, ObjectSwitchedOffByAnEarlierComponentGetsNoCallbackLaterInTheStep) {
    Hook(*a, [&] { bObject->SetActive(false); });
    Run();
    EXPECT_EQ(journal, (Journal{Got("a"), "b.OnDisable"}));
}

TEST_P(FrameWalk, ComponentEnabledByAnEarlierOneGetsItsCallbackInTheSameStep) {
    b->SetEnabled(false);
    // Removes the b.OnDisable entry that the preparation has caused.
    journal.clear();
    Hook(*a, [&] { b->SetEnabled(true); });
    Run();
    EXPECT_EQ(journal, (Journal{Got("a"), "b.OnEnable", Got("b")}));
}

TEST_P(FrameWalk, ComponentEnabledByALaterOneWaitsForTheNextStep) {
    a->SetEnabled(false);
    journal.clear();
    // When b is called, the walk has already passed a's place.
    Hook(*b, [&] { a->SetEnabled(true); });
    Run();
    EXPECT_EQ(journal, (Journal{Got("b"), "a.OnEnable"}));
    Hook(*b, nullptr);
    journal.clear();
    Run();
    // a is called ahead of b again: being enabled later has not moved it to the end.
    EXPECT_EQ(journal, (Journal{Got("a"), Got("b")}));
}

TEST_P(FrameWalk, PooledObjectSwitchedOnByAnEarlierComponentGetsItsCallbackInTheSameStep) {
    bObject->SetActive(false);
    journal.clear();
    Hook(*a, [&] { bObject->SetActive(true); });
    Run();
    EXPECT_EQ(journal, (Journal{Got("a"), "b.OnEnable", Got("b")}));
}

TEST_P(FrameWalk, SwitchedOffAndOnAgainBeforeItsTurnStillGetsItsCallback) {
    Hook(*a, [&] {
        // The turn of b is still ahead, so leaving and rejoining the list must cost it neither its
        // callback nor add a second one.
        b->SetEnabled(false);
        b->SetEnabled(true);
    });
    Run();
    EXPECT_EQ(journal, (Journal{Got("a"), "b.OnDisable", "b.OnEnable", Got("b")}));
}

TEST_P(FrameWalk, ObjectSwitchedOnBeforeItsFirstStartGetsNoCallbackUntilStarted) {
    engine::GameObject& pooled = scenes.CreateGameObject("C");
    pooled.SetActive(false);
    pooled.AddComponent<test::Probe>(journal, "c");
    // Starts are performed at the head of RunUpdate, so whichever step is under test, c is
    // switched on too late to be started in it.
    Hook(*a, [&] { pooled.SetActive(true); });
    Run();
    EXPECT_EQ(journal, (Journal{Got("a"), "c.Awake", "c.OnEnable", Got("b")}));
    Hook(*a, nullptr);
    journal.clear();
    // RunUpdate is called here whatever the parameter, because it performs the starts; the
    // expected entries therefore say Update instead of using Got.
    scenes.RunUpdate();
    EXPECT_EQ(journal, (Journal{"c.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST_P(FrameWalk, ComponentMadeDuringTheStepGetsItsFirstCallbackAfterItsStart) {
    bool made = false;
    // The hook stays installed for the RunUpdate below. In the Update case it fires a second time
    // there, and the flag keeps it from making another object.
    Hook(*a, [&] {
        if (made)
            return;
        made = true;
        scenes.CreateGameObject("D").AddComponent<test::Probe>(journal, "d");
    });
    Run();
    EXPECT_EQ(journal, (Journal{Got("a"), "d.Awake", "d.OnEnable", Got("b")}));
    journal.clear();
    scenes.RunUpdate();
    EXPECT_EQ(journal, (Journal{"d.Start", "a.Update", "b.Update", "d.Update"}));
}

TEST_P(FrameWalk, ComponentWhoseDestroyIsRequestedKeepsItsCallbackUntilTheStepEnds) {
    Hook(*a, [&] { b->Destroy(); });
    Run();
    // Destroying a component during a step is only a request: b still has its turn and goes when
    // the step ends, leaving its object in place.
    EXPECT_EQ(journal, (Journal{Got("a"), Got("b"), "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(bObject->GetComponent<test::Probe>(), nullptr);
}

TEST_P(FrameWalk, ObjectWhoseDestroyIsRequestedGetsNoCallbackLaterInTheStep) {
    // The object is gone when the step ends, so the final check goes through a Ref and not through
    // bObject.
    engine::Ref<engine::GameObject> victim(*bObject);
    Hook(*a, [&] { victim->Destroy(); });
    Run();
    // Unlike a component marked by itself, a component on a marked object loses its turn in the
    // current step.
    EXPECT_EQ(journal, (Journal{Got("a"), "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(victim.IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameWalk,
                         ::testing::Values(StepCase{Step::Fixed, "FixedUpdate"},
                                           StepCase{Step::Update, "Update"},
                                           StepCase{Step::Late, "LateUpdate"}),
                         [](const auto& info) { return std::string(info.param.callback); });

TEST(FrameWalkOrder, SwitchedOnObjectsUpdateInCreationOrderWhateverOrderTheyCameBackIn) {
    Journal journal;
    engine::SceneManager scenes;
    std::vector<engine::GameObject*> pool;
    for (int i = 0; i < 6; ++i) {
        pool.push_back(&scenes.CreateGameObject("P" + std::to_string(i)));
        pool.back()->AddComponent<test::Probe>(journal, "p" + std::to_string(i));
    }
    scenes.BeginFrame();
    scenes.RunUpdate();
    for (engine::GameObject* object : pool)
        object->SetActive(false);
    // Brought back in scrambled order; P3 stays off for the rest of the test.
    for (int i : {4, 1, 5, 0})
        pool[i]->SetActive(true);
    // Makes p5 the latest to rejoin the lists, and P2 then comes and goes before any walk. That
    // leaves p0, p1, p4 and p5, to be called in that order.
    pool[5]->GetComponent<test::Probe>()->SetEnabled(false);
    pool[5]->GetComponent<test::Probe>()->SetEnabled(true);
    pool[2]->SetActive(true);
    pool[2]->SetActive(false);
    journal.clear();

    scenes.RunUpdate();
    scenes.RunLateUpdate();
    EXPECT_EQ(journal, (Journal{"p0.Update", "p1.Update", "p4.Update", "p5.Update", "p0.LateUpdate",
                                "p1.LateUpdate", "p4.LateUpdate", "p5.LateUpdate"}));
}

// Loading a scene alone from inside an Update unloads the caller's scene there and then.
class SingleLoader : public engine::Component {
protected:
    void Update() override { GetScenes().LoadScene("Stage", engine::LoadSceneMode::Single); }
};

TEST(FrameWalkOrder, ComponentsUnloadedMidStepGetNoCallbackAndNewOnesWaitForTheirStart) {
    Journal journal;
    engine::SceneManager scenes;
    scenes.RegisterScene("Stage", 0, [&](engine::Scene& stage) {
        stage.CreateGameObject("S").AddComponent<test::Probe>(journal, "s");
    });
    scenes.CreateScene("Core");
    // Created before B, so its Update unloads the scene while B's turn is still ahead.
    scenes.CreateGameObject("Loader").AddComponent<SingleLoader>();
    scenes.CreateGameObject("B").AddComponent<test::Probe>(journal, "b");
    scenes.BeginFrame();
    scenes.RunUpdate();

    // b was started by this call's start pass but is destroyed before its turn. s is awoken before
    // b is disabled, so the new scene is filled before the old one goes.
    EXPECT_EQ(journal, (Journal{"b.Awake", "b.OnEnable", "b.Start", "s.Awake", "s.OnEnable", "b.OnDisable",
                                "b.OnDestroy"}));
    ASSERT_EQ(scenes.SceneCount(), 1u);
    EXPECT_EQ(scenes.GetSceneAt(0).GetName(), "Stage");
    journal.clear();
    // s is loaded but not started yet, so the late step finds nobody to call.
    scenes.RunLateUpdate();
    EXPECT_TRUE(journal.empty());
    scenes.RunUpdate();
    // The loader went with its scene, so nothing loads Stage again and s simply starts and
    // updates.
    EXPECT_EQ(journal, (Journal{"s.Start", "s.Update"}));
}

}  // namespace

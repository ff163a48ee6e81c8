/*
 * Checks the order in which a SceneManager calls a component's callbacks from creation to
 * destruction, and how objects that are made, switched or destroyed along the way fit into it.
 * Probes append "name.Callback" entries to a shared journal while the tests drive the manager's
 * steps by hand. Most assertions compare the whole journal, so an extra call fails as surely as a
 * missing one. The last tests count destructions instead, because they watch a component that
 * creates a new object from its own OnDestroy.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/Probe.h"

namespace {

using Journal = std::vector<std::string>;

class ComponentCallbacks : public ::testing::Test {
protected:
    // One frame without fixed steps or routines.
    void Frame() {
        scenes.BeginFrame();
        scenes.RunUpdate();
        scenes.RunLateUpdate();
        scenes.CompleteSceneOperations();
    }

    // Declared first: the manager's teardown still writes to it.
    Journal journal;
    engine::SceneManager scenes;
};

TEST_F(ComponentCallbacks, AwakeAndOnEnableRunAtCreationAndStartWaitsForTheFirstFrame) {
    engine::GameObject& object = scenes.CreateGameObject("A");
    object.AddComponent<test::Probe>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));

    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(ComponentCallbacks, EveryStartRunsBeforeAnyUpdateAndLateUpdateFollowsAllUpdates) {
    scenes.CreateGameObject("A").AddComponent<test::Probe>(journal, "a");
    scenes.CreateGameObject("B").AddComponent<test::Probe>(journal, "b");
    // Drops the Awake and OnEnable entries of both probes, so the comparison begins with the frame
    // itself.
    journal.clear();

    Frame();
    EXPECT_EQ(journal,
              (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(ComponentCallbacks, UpdatesFollowCreationOrderNotHierarchyOrder) {
    engine::GameObject& parent = scenes.CreateGameObject("Parent");
    engine::GameObject& child = parent.CreateChild("Child");
    // The child gets its component before the parent does, so creation order (child, parent) and
    // hierarchy order (parent, child) differ and the journal can tell which one the walk follows.
    child.AddComponent<test::Probe>(journal, "child");
    parent.AddComponent<test::Probe>(journal, "parent");
    Frame();
    journal.clear();
    scenes.RunUpdate();
    EXPECT_EQ(journal, (Journal{"child.Update", "parent.Update"}));
}

TEST_F(ComponentCallbacks, ComponentMadeDuringUpdateIsAwokenAtOnceAndStartsNextFrame) {
    auto& maker = scenes.CreateGameObject("Maker").AddComponent<test::Probe>(journal, "maker");
    // Lets the hook act once. Without it the second frame's Update would make another object and
    // put further Awake and OnEnable entries into the journal.
    bool made = false;
    maker.onUpdate = [&] {
        if (made)
            return;
        made = true;
        scenes.CreateGameObject("New").AddComponent<test::Probe>(journal, "new");
    };
    Frame();
    // The new component's Awake and OnEnable fell into the first frame and are dropped here; its
    // Start did not, which the next comparison shows.
    journal.clear();
    // The maker made its component in the first frame's Update.
    EXPECT_TRUE(made);
    Frame();
    EXPECT_EQ(journal,
              (Journal{"new.Start", "maker.Update", "new.Update", "maker.LateUpdate", "new.LateUpdate"}));
}

TEST_F(ComponentCallbacks, ComponentMadeDuringStartStartsInTheSameFrame) {
    auto& maker = scenes.CreateGameObject("Maker").AddComponent<test::Probe>(journal, "maker");
    // The new component is awoken inside maker.Start and joins the start pass already under way,
    // so it is started before the frame's first Update and takes part in both walks.
    maker.onStart = [&] { scenes.CreateGameObject("New").AddComponent<test::Probe>(journal, "new"); };
    Frame();
    EXPECT_EQ(journal,
              (Journal{"maker.Awake", "maker.OnEnable", "maker.Start", "new.Awake", "new.OnEnable",
                       "new.Start", "maker.Update", "new.Update", "maker.LateUpdate", "new.LateUpdate"}));
}

TEST_F(ComponentCallbacks, FixedUpdateRunsOncePerFixedStepForStartedComponents) {
    scenes.CreateGameObject("A").AddComponent<test::Probe>(journal, "a");
    journal.clear();
    scenes.BeginFrame();
    scenes.RunFixedUpdate();  // not started yet
    scenes.RunUpdate();
    // RunUpdate has performed the start by now, so these two steps add one entry each, while the
    // step before it added none.
    scenes.RunFixedUpdate();
    scenes.RunFixedUpdate();
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.FixedUpdate", "a.FixedUpdate"}));
}

TEST_F(ComponentCallbacks, ObjectCreatedInactiveIsAwokenWhenFirstSwitchedOn) {
    engine::GameObject& parent = scenes.CreateGameObject("Parent");
    parent.SetActive(false);
    engine::GameObject& child = parent.CreateChild("Child");
    // ActiveSelf reports the child's own flag, which is still on; ActiveInHierarchy also depends
    // on the parent, which is off.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.AddComponent<test::Probe>(journal, "c");
    Frame();
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    Frame();
    EXPECT_EQ(journal.at(2), "c.Start");
}

TEST_F(ComponentCallbacks, SwitchingAnAncestorOffDisablesTheComponentsBelowAndStopsTheirUpdates) {
    engine::GameObject& root = scenes.CreateGameObject("Root");
    engine::GameObject& child = root.CreateChild("Child");
    child.AddComponent<test::Probe>(journal, "c");
    // Gets Awake, OnEnable and Start out of the way, so that the entries below come from the
    // switching alone and a second Start would show up as an error.
    Frame();
    journal.clear();

    root.SetActive(false);
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
    Frame();
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
    // Switching the child itself changes nothing while its parent is off.
    child.SetActive(false);
    child.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.OnDisable"}));
    root.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(ComponentCallbacks, DisabledComponentGetsNoFrameCallbacks) {
    auto& probe = scenes.CreateGameObject("A").AddComponent<test::Probe>(journal, "a");
    // Disabled after Awake and OnEnable but before any frame: the Start it is still owed is held
    // back until the first frame after it is enabled again.
    probe.SetEnabled(false);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(probe.IsActiveAndEnabled());
    probe.SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
                                "a.LateUpdate"}));
}

TEST_F(ComponentCallbacks, DestroyDuringUpdateWaitsForTheEndOfTheStep) {
    engine::GameObject& killer = scenes.CreateGameObject("Killer");
    auto& killerProbe = killer.AddComponent<test::Probe>(journal, "k");
    engine::GameObject& victim = scenes.CreateGameObject("Victim");
    victim.CreateChild("VictimChild").AddComponent<test::Probe>(journal, "vc");
    victim.AddComponent<test::Probe>(journal, "v");
    Frame();
    journal.clear();

    // A Ref can still be asked whether its object exists after the destruction, when the plain
    // reference victim must no longer be used.
    engine::Ref<engine::GameObject> victimRef(victim);
    engine::Ref<engine::GameObject> childRef(victim.GetChild(0));
    bool aliveDuringStep = false;
    killerProbe.onUpdate = [&] {
        victimRef->Destroy();
        aliveDuringStep = victimRef.IsAlive() && childRef.IsAlive();
        killerProbe.onUpdate = nullptr;
    };
    scenes.RunUpdate();
    EXPECT_TRUE(aliveDuringStep);
    EXPECT_FALSE(victimRef.IsAlive());
    EXPECT_FALSE(childRef.IsAlive());
    // Marked victims get no Update; at the step's end parents go before children.
    EXPECT_EQ(journal, (Journal{"k.Update", "v.OnDisable", "vc.OnDisable", "v.OnDestroy", "vc.OnDestroy"}));
    // Killer is the one root left; the victim has gone from the scene's root list as well.
    EXPECT_EQ(scenes.GetActiveScene()->RootCount(), 1u);
}

TEST_F(ComponentCallbacks, DestroyOutsideAFrameIsImmediate) {
    engine::GameObject& object = scenes.CreateGameObject("A");
    object.AddComponent<test::Probe>(journal, "a");
    engine::Ref<engine::GameObject> ref(object);
    // The plain reference is dead once this returns, so the checks below go through ref and the
    // journal.
    object.Destroy();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(journal.back(), "a.OnDestroy");
    Frame();  // nothing left to call
    EXPECT_EQ(journal.back(), "a.OnDestroy");
}

TEST_F(ComponentCallbacks, DestroyingOneComponentLeavesTheObject) {
    engine::GameObject& object = scenes.CreateGameObject("A");
    auto& probe = object.AddComponent<test::Probe>(journal, "a");
    engine::Ref<engine::Component> ref(probe);
    probe.Destroy();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(object.GetComponent<test::Probe>(), nullptr);
    // The component that remains is the object's Transform.
    EXPECT_EQ(object.ComponentCount(), 1u);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(ComponentCallbacks, TheTransformCannotBeDestroyedAlone) {
    // The capture has to exist before the call that logs. The refusal shows up as one error
    // mentioning "transform", and the object keeps the same Transform.
    engine::LogCapture log;
    engine::GameObject& object = scenes.CreateGameObject("A");
    object.GetTransform().Destroy();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "transform"), 1);
    EXPECT_EQ(object.GetComponent<engine::Transform>(), &object.GetTransform());
}

TEST_F(ComponentCallbacks, ComponentReachesItsObjectSceneAndManager) {
    engine::GameObject& object = scenes.CreateGameObject("A");
    auto& probe = object.AddComponent<test::Probe>(journal, "a");
    EXPECT_EQ(&probe.GetGameObject(), &object);
    EXPECT_EQ(&probe.GetTransform(), &object.GetTransform());
    EXPECT_EQ(probe.GetScene(), scenes.GetActiveScene());
    EXPECT_EQ(&probe.GetScenes(), &scenes);
    // A manager made outside an Engine has none to hand out.
    EXPECT_EQ(probe.GetEngine(), nullptr);
}

}  // namespace

namespace {

// Creates an object at the moment it is destroyed itself, which puts new work into a scene or
// manager that is just being emptied. It counts its destructions through a reference, so the int
// must outlive the component.
class Spawner : public engine::Component {
public:
    explicit Spawner(int& destroyed) : _destroyed(destroyed) {}

protected:
    void OnDestroy() override {
        ++_destroyed;
        GetScenes().CreateGameObject("Left behind");
    }

private:
    int& _destroyed;
};

TEST(SceneManagerTeardown, ObjectsMadeByLastCallbacksGoToo) {
    int destroyed = 0;
    auto scenes = std::make_unique<engine::SceneManager>();
    scenes->CreateGameObject("A").AddComponent<Spawner>(destroyed);
    scenes->CreateScene("Second").CreateGameObject("B").AddComponent<Spawner>(destroyed);
    // Destroys the manager here rather than at the end of the test, so that the count can still be
    // read: one per scene, 2 in all.
    scenes.reset();
    EXPECT_EQ(destroyed, 2);
}

TEST(SceneUnload, ObjectsMadeByOnDestroyInTheUnloadingSceneGoWithIt) {
    engine::SceneManager scenes;
    int destroyed = 0;
    scenes.RegisterScene("Stage", 0,
                         [&](engine::Scene& s) { s.CreateGameObject("S").AddComponent<Spawner>(destroyed); });
    // Gives the manager a scene that stays loaded once Stage is gone.
    scenes.CreateScene("Core");
    engine::Scene* stage = scenes.LoadScene("Stage");
    ASSERT_NE(stage, nullptr);
    // The manager's CreateGameObject puts objects into the active scene, so Stage must be active
    // for the spawner's OnDestroy to add to the very scene being unloaded.
    ASSERT_TRUE(scenes.SetActiveScene(*stage));
    scenes.UnloadSceneAsync("Stage");
    // Finishes the requested unload; the results are read only after this step.
    scenes.CompleteSceneOperations();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(scenes.SceneCount(), 1u);
    EXPECT_EQ(scenes.GetActiveScene()->GetName(), "Core");
    // The object made during the unload must not have ended up in the surviving scene either.
    EXPECT_EQ(scenes.GetActiveScene()->Find("Left behind"), nullptr);
}

}  // namespace

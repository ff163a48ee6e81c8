/*
 * Checks the lists a ComponentRegistry keeps for each frame callback, and its queue of components
 * waiting for Start. A parameterised test shows that a type enters a list according to the
 * callbacks it overrides or inherits. The other tests follow components in and out as they are
 * pooled, disabled, destroyed or put to sleep, at times from inside a running walk. The registry's
 * sizes tell who is listed, and a journal tells who was really called and in which order.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/Probe.h"

namespace {

using Journal = std::vector<std::string>;

// Overrides Start alone, which puts it into no frame list but still into the queue of pending
// starts.
class Quiet : public engine::Component {
protected:
    void Start() override { started = true; }

public:
    bool started = false;
};

class LateOnly : public engine::Component {
protected:
    void LateUpdate() override {}
};

// The override is private and the class is final, so outside code can neither name the function
// nor derive from the class to reach it; the type must be listed all the same.
class FixedOnly final : public engine::Component {
    void FixedUpdate() override {}
};

// Widens the callback's access to public, to show that access makes no difference to the listing.
class PublicUpdate : public engine::Component {
public:
    void Update() override {}
};

// Inherits its parent class's callbacks without naming them.
class FromLateOnly : public LateOnly {};
class FromQuiet : public Quiet {};

// One component type to try. The function hides the type, so a single test body serves all cases,
// and the three numbers are the list sizes expected once the component has been added.
struct ListCase {
    const char* name;
    std::function<void(engine::GameObject&)> add;
    std::size_t updates;
    std::size_t lateUpdates;
    std::size_t fixedUpdates;
};

// GoogleTest finds this by argument-dependent lookup and prints a case by its name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameListsOfTypes : public ::testing::TestWithParam<ListCase> {};

TEST_P(FrameListsOfTypes, ListOnlyTheCallbacksTheTypeHas) {
    engine::SceneManager scenes;
    const ListCase& c = GetParam();
    c.add(scenes.CreateGameObject("A"));
    const engine::ComponentRegistry& registry = scenes.GetComponentRegistry();
    EXPECT_EQ(registry.UpdateListSize(), c.updates);
    EXPECT_EQ(registry.LateUpdateListSize(), c.lateUpdates);
    EXPECT_EQ(registry.FixedUpdateListSize(), c.fixedUpdates);
    // A start is pending in each case, even for types in no frame list, and the next RunUpdate
    // clears it.
    EXPECT_EQ(registry.PendingStartCount(), 1u);
    scenes.BeginFrame();
    scenes.RunUpdate();
    EXPECT_EQ(registry.PendingStartCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Types, FrameListsOfTypes,
    ::testing::Values(
        ListCase{"NoFrameCallbacks", [](engine::GameObject& o) { o.AddComponent<Quiet>(); }, 0, 0, 0},
        ListCase{"LateUpdateOnly", [](engine::GameObject& o) { o.AddComponent<LateOnly>(); }, 0, 1, 0},
        ListCase{"PrivateFixedUpdateOfAFinalType", [](engine::GameObject& o) { o.AddComponent<FixedOnly>(); },
                 0, 0, 1},
        ListCase{"PublicUpdate", [](engine::GameObject& o) { o.AddComponent<PublicUpdate>(); }, 1, 0, 0},
        ListCase{"InheritedLateUpdate", [](engine::GameObject& o) { o.AddComponent<FromLateOnly>(); }, 0, 1,
                 0},
        ListCase{"InheritedNone", [](engine::GameObject& o) { o.AddComponent<FromQuiet>(); }, 0, 0, 0},
        ListCase{"EveryCallback",
                 [](engine::GameObject& o) {
                     // Static because the probe goes on writing to the journal after this lambda
                     // has returned, up to the teardown of the manager.
                     static Journal sink;
                     o.AddComponent<test::Probe>(sink, "p");
                 },
                 1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class FrameLists : public ::testing::Test {
protected:
    // Runs exactly one fixed step, ahead of RunUpdate, so a component that is started and switched
    // on gets one call of each frame callback.
    void Frame() {
        scenes.BeginFrame();
        scenes.RunFixedUpdate();
        scenes.RunUpdate();
        scenes.RunLateUpdate();
        scenes.CompleteSceneOperations();
    }

    const engine::ComponentRegistry& Registry() { return scenes.GetComponentRegistry(); }

    // Members are destroyed in reverse order, so the journal must stay above the manager, whose
    // teardown makes the probes write to it.
    Journal journal;
    engine::SceneManager scenes;
};

TEST_F(FrameLists, PooledInactiveComponentsAreInNoListUntilSwitchedOn) {
    engine::GameObject& pool = scenes.CreateGameObject("Pool");
    pool.SetActive(false);
    // Added below an inactive parent, the probes are not even awoken, hence the empty journal
    // after a frame.
    for (int i = 0; i < 3; ++i)
        pool.CreateChild("Member").AddComponent<test::Probe>(journal, "m" + std::to_string(i));
    EXPECT_EQ(Registry().PendingStartCount(), 0u);
    EXPECT_EQ(Registry().UpdateListSize(), 0u);
    Frame();
    EXPECT_TRUE(journal.empty());

    pool.SetActive(true);
    // Switching on queues and lists the components at once, without waiting for a frame. They can
    // be in the Update list before they are started; the start pass at the head of RunUpdate comes
    // before the walk.
    EXPECT_EQ(Registry().PendingStartCount(), 3u);
    EXPECT_EQ(Registry().UpdateListSize(), 3u);
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Journal{"m0.Start", "m1.Start", "m2.Start", "m0.Update", "m1.Update", "m2.Update",
                                "m0.LateUpdate", "m1.LateUpdate", "m2.LateUpdate"}));

    // Back in the pool, started: no start waits for them and no walk calls them.
    pool.SetActive(false);
    EXPECT_EQ(Registry().PendingStartCount(), 0u);
    EXPECT_EQ(Registry().UpdateListSize(), 0u);
    EXPECT_EQ(Registry().FixedUpdateListSize(), 0u);
}

TEST_F(FrameLists, ComponentDisabledBeforeItsFirstFrameStartsOnlyWhenEnabled) {
    auto& probe = scenes.CreateGameObject("A").AddComponent<test::Probe>(journal, "a");
    probe.SetEnabled(false);
    EXPECT_EQ(Registry().PendingStartCount(), 0u);
    // Two frames rather than one, to show that the start is withheld and not just late.
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));

    probe.SetEnabled(true);
    EXPECT_EQ(Registry().PendingStartCount(), 1u);
    journal.clear();
    Frame();
    // The fixed step comes before the start, so the first FixedUpdate waits for the next frame.
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(FrameLists, ComponentSwitchedOnAfterTheStartPassStartsBeforeItsFirstUpdateNextFrame) {
    auto& early = scenes.CreateGameObject("Early").AddComponent<test::Probe>(journal, "early");
    engine::GameObject& pooled = scenes.CreateGameObject("Pooled");
    pooled.SetActive(false);
    pooled.AddComponent<test::Probe>(journal, "p");
    Frame();
    // The hook fires inside the Update walk, when this call's start pass is already over, so the
    // pooled component cannot be started before the next RunUpdate.
    early.onUpdate = [&] { pooled.SetActive(true); };
    journal.clear();

    scenes.BeginFrame();
    scenes.RunUpdate();
    scenes.RunLateUpdate();
    // Not started yet, so neither its Update nor its LateUpdate runs this frame.
    EXPECT_EQ(journal, (Journal{"early.Update", "p.Awake", "p.OnEnable", "early.LateUpdate"}));
    early.onUpdate = nullptr;
    journal.clear();
    scenes.RunUpdate();
    EXPECT_EQ(journal, (Journal{"p.Start", "early.Update", "p.Update"}));
}

TEST_F(FrameLists, ComponentDestroyedWhileQueuedIsNeverStarted) {
    auto& probe = scenes.CreateGameObject("A").AddComponent<test::Probe>(journal, "a");
    ASSERT_EQ(Registry().PendingStartCount(), 1u);
    // No step is running, so the component goes at once and must leave both the queue and the list
    // with it.
    probe.Destroy();
    EXPECT_EQ(Registry().PendingStartCount(), 0u);
    EXPECT_EQ(Registry().UpdateListSize(), 0u);
    Frame();
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(FrameLists, ObjectDestroyedByAnEarlierStartIsNotStarted) {
    auto& killer = scenes.CreateGameObject("Killer").AddComponent<test::Probe>(journal, "k");
    engine::GameObject& victim = scenes.CreateGameObject("Victim");
    victim.AddComponent<test::Probe>(journal, "v");
    killer.onStart = [&] { victim.Destroy(); };
    journal.clear();
    Frame();
    // The victim is marked during the start pass, which then passes over it, and so does the
    // Update walk. Its OnDisable and OnDestroy come when RunUpdate ends, before the late step.
    EXPECT_EQ(journal, (Journal{"k.Start", "k.Update", "v.OnDisable", "v.OnDestroy", "k.LateUpdate"}));
    EXPECT_EQ(Registry().PendingStartCount(), 0u);
}

TEST_F(FrameLists, StartSwitchingOnAnEarlierComponentLeavesItForTheNextPassAndALaterOneForThisPass) {
    // Creation order is e, s, l, and the start pass follows it. When s starts, the place of e has
    // been passed while that of l is still ahead.
    engine::GameObject& earlier = scenes.CreateGameObject("Earlier");
    earlier.SetActive(false);
    earlier.AddComponent<test::Probe>(journal, "e");
    auto& starter = scenes.CreateGameObject("Starter").AddComponent<test::Probe>(journal, "s");
    engine::GameObject& later = scenes.CreateGameObject("Later");
    later.SetActive(false);
    later.AddComponent<test::Probe>(journal, "l");
    starter.onStart = [&] {
        earlier.SetActive(true);
        later.SetActive(true);
    };
    journal.clear();

    scenes.BeginFrame();
    scenes.RunUpdate();
    // l is started in the running pass and updated right after. e is switched on but not started,
    // so the Update walk leaves it out until the next RunUpdate.
    EXPECT_EQ(journal, (Journal{"s.Start", "e.Awake", "e.OnEnable", "l.Awake", "l.OnEnable", "l.Start",
                                "s.Update", "l.Update"}));
    journal.clear();
    scenes.RunUpdate();
    EXPECT_EQ(journal, (Journal{"e.Start", "e.Update", "s.Update", "l.Update"}));
}

TEST_F(FrameLists, SwitchingItselfOffAndOnDuringItsOwnUpdateIsCalledOncePerWalk) {
    auto& a = scenes.CreateGameObject("A").AddComponent<test::Probe>(journal, "a");
    auto& b = scenes.CreateGameObject("B").AddComponent<test::Probe>(journal, "b");
    Frame();
    // a leaves and rejoins the list during its own turn, which is used up, so it must not be
    // called again. b does the same before its turn and must not lose it.
    a.onUpdate = [&] {
        a.SetEnabled(false);
        a.SetEnabled(true);
        b.GetGameObject().SetActive(false);
        b.GetGameObject().SetActive(true);
    };
    journal.clear();
    scenes.RunUpdate();
    EXPECT_EQ(journal,
              (Journal{"a.Update", "a.OnDisable", "a.OnEnable", "b.OnDisable", "b.OnEnable", "b.Update"}));
    a.onUpdate = nullptr;
    journal.clear();
    scenes.RunUpdate();
    EXPECT_EQ(journal, (Journal{"a.Update", "b.Update"}));
    // One entry for each probe: the switching has left no duplicate behind.
    EXPECT_EQ(Registry().UpdateListSize(), 2u);
}

TEST_F(FrameLists, ManySwitchesDuringOneWalkKeepCreationOrder) {
    std::vector<test::Probe*> probes;
    for (int i = 0; i < 8; ++i)
        probes.push_back(&scenes.CreateGameObject("P" + std::to_string(i))
                              .AddComponent<test::Probe>(journal, std::to_string(i)));
    Frame();
    // Leaves 0, 2, 4, 5 and 7 listed when the walk starts.
    for (int i : {1, 3, 6})
        probes[static_cast<std::size_t>(i)]->SetEnabled(false);
    // 4 switches 1 (before it) and 6 (after it) on, and 5 and 7 off.
    probes[4]->onUpdate = [&] {
        probes[1]->SetEnabled(true);
        probes[6]->SetEnabled(true);
        probes[5]->SetEnabled(false);
        probes[7]->SetEnabled(false);
    };
    journal.clear();
    scenes.RunUpdate();
    // By the turn of 4, the walk has done 0 and 2. Probe 1 comes back too late for it, 5 and 7
    // drop out before their turns, and 6 joins ahead of the walk and is called.
    EXPECT_EQ(journal, (Journal{"0.Update", "2.Update", "4.Update", "1.OnEnable", "6.OnEnable", "5.OnDisable",
                                "7.OnDisable", "6.Update"}));
    probes[4]->onUpdate = nullptr;
    journal.clear();
    scenes.RunUpdate();
    // Probe 1 is back between 0 and 2 instead of at the end, so its place depends on creation and
    // not on when it was enabled.
    EXPECT_EQ(journal, (Journal{"0.Update", "1.Update", "2.Update", "4.Update", "6.Update"}));
}

}  // namespace

namespace {

// Leaves the Update walk and comes back when told to.
class Sleeper : public engine::Component {
public:
    Sleeper(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    // The wish is kept apart from being switched on: the component is listed only while both hold,
    // and the tests change them separately.
    void Want(bool wants) { SetWantsUpdate(wants); }
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // The bare name is enough, since Update is the only callback this class records.
        _journal.push_back(_name);
        if (onUpdate)
            onUpdate();
    }

private:
    Journal& _journal;
    std::string _name;
};

TEST_F(FrameLists, AComponentThatWantsNoUpdateLeavesTheWalkUntilItAsksAgainEvenAcrossThePool) {
    engine::GameObject& object = scenes.CreateGameObject("A");
    auto& sleeper = object.AddComponent<Sleeper>(journal, "a");
    sleeper.Want(false);
    EXPECT_EQ(Registry().UpdateListSize(), 0u);
    Frame();
    EXPECT_TRUE(journal.empty());

    // Pooled and shown again, it keeps what it asked for.
    object.SetActive(false);
    object.SetActive(true);
    // Had the switch listed the component regardless of its wish, the size would be 1 here.
    EXPECT_EQ(Registry().UpdateListSize(), 0u);

    sleeper.Want(true);
    EXPECT_EQ(Registry().UpdateListSize(), 1u);
    Frame();
    EXPECT_EQ(journal, Journal{"a"});

    // Asking while pooled lists it only once it is shown.
    object.SetActive(false);
    // Changes the wish both ways while pooled, so the last request is the one that counts when the
    // object is shown.
    sleeper.Want(false);
    sleeper.Want(true);
    EXPECT_EQ(Registry().UpdateListSize(), 0u);
    object.SetActive(true);
    EXPECT_EQ(Registry().UpdateListSize(), 1u);
}

TEST_F(FrameLists, WakingDuringAWalkFollowsCreationOrderAndSleepingInItsOwnUpdateEndsItsTurns) {
    auto& first = scenes.CreateGameObject("First").AddComponent<Sleeper>(journal, "first");
    auto& middle = scenes.CreateGameObject("Middle").AddComponent<Sleeper>(journal, "middle");
    auto& last = scenes.CreateGameObject("Last").AddComponent<Sleeper>(journal, "last");
    Frame();
    // With both neighbours asleep, only middle is listed when the next walk starts.
    first.Want(false);
    last.Want(false);
    middle.onUpdate = [&] {
        first.Want(true);
        last.Want(true);
        // Middle takes itself off the list during its own turn, and the walk must still go on to
        // last, which was woken just before.
        middle.Want(false);
    };
    journal.clear();
    Frame();
    // The earlier one was passed already this walk; the later one is still ahead.
    EXPECT_EQ(journal, (Journal{"middle", "last"}));
    journal.clear();
    Frame();
    // first now has its turn, and middle has none because it asked for no more updates.
    EXPECT_EQ(journal, (Journal{"first", "last"}));
}

}  // namespace

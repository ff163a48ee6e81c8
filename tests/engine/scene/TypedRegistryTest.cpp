/*
 * Checks that a SceneManager's typed registry lists the enabled components of active objects, in
 * the order the components were created. Each Change runs on two fresh Stages, one whose registry
 * was read beforehand and one read only afterwards, so gradual upkeep and late filling must give
 * the same answer. One further test spans two loaded scenes. The last fixture alters objects from
 * Probe callbacks while RunUpdate is under way, where switching counts at once and destroying
 * counts after the step.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/Probe.h"

namespace {

using Labels = std::vector<std::string>;

class Tag : public engine::Component {
public:
    explicit Tag(std::string label) : label(std::move(label)) {}
    std::string label;
};

// Adds no behaviour, only a second type: asking for Tag must include these, while asking for
// SpecialTag must leave plain Tags out.
class SpecialTag final : public Tag {
public:
    using Tag::Tag;
};

// Labels are taken in the registry's own iteration order and not sorted, so comparing the result
// checks order as well as membership.
template <typename T>
Labels Listed(const engine::SceneManager& scenes) {
    Labels labels;
    for (const T* tag : scenes.GetRegistries().Of<T>())
        labels.push_back(tag->label);
    return labels;
}

// Roots A(a), B(b), C(c) and an inactive root H, then D(d) made under A last: creation order is
// a b c d while hierarchy order is a d b c.
struct Stage {
    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    engine::SceneManager scenes;
    engine::GameObject& a = scenes.CreateGameObject("A");
    engine::GameObject& b = scenes.CreateGameObject("B");
    engine::GameObject& c = scenes.CreateGameObject("C");
    engine::GameObject& h = scenes.CreateGameObject("H");
    // A pointer, because D is made in the constructor body, after the tags of a, b and c.
    engine::GameObject* d = nullptr;

    Stage() {
        a.AddComponent<Tag>("a");
        b.AddComponent<Tag>("b");
        c.AddComponent<Tag>("c");
        // H carries no Tag at first, so it adds nothing to the lists; cases use it as an inactive
        // parent or host.
        h.SetActive(false);
        d = &a.CreateChild("D");
        d->AddComponent<Tag>("d");
    }
    // The object must already have a Tag, since the lookup result is dereferenced unchecked. H has
    // none until a case adds one.
    Tag& Of(engine::GameObject& object) { return *object.GetComponent<Tag>(); }
};

struct Change {
    const char* name;
    // Applied to two separate stages, so it must work only through its argument and keep nothing
    // between calls.
    std::function<void(Stage&)> apply;
    Labels listed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Change.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

class TypedRegistryChanges : public ::testing::TestWithParam<Change> {};

// The registry is asked for before the change (kept up to date) and, on a second stage, only after it
// (filled from what is switched on): both must list the same components in creation order.
TEST_P(TypedRegistryChanges, ListsExactlyTheSwitchedOnComponentsInCreationOrder) {
    Stage tracked;
    // This read comes before the change on purpose; without it both halves would test the late
    // fill.
    EXPECT_EQ(Listed<Tag>(tracked.scenes), (Labels{"a", "b", "c", "d"}));
    GetParam().apply(tracked);
    EXPECT_EQ(Listed<Tag>(tracked.scenes), GetParam().listed);

    Stage late;
    GetParam().apply(late);
    EXPECT_EQ(Listed<Tag>(late.scenes), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedRegistryChanges,
    ::testing::Values(
        Change{"Nothing", [](Stage&) {}, {"a", "b", "c", "d"}},
        Change{"DisabledComponentLeaves", [](Stage& s) { s.Of(s.b).SetEnabled(false); }, {"a", "c", "d"}},
        Change{"ReenabledComponentComesBackInItsCreationPlace",
               [](Stage& s) {
                   s.Of(s.a).SetEnabled(false);
                   s.Of(s.a).SetEnabled(true);
               },
               {"a", "b", "c", "d"}},
        Change{"SwitchedOffObjectTakesItsChildrenAlong", [](Stage& s) { s.a.SetActive(false); }, {"b", "c"}},
        Change{"PooledObjectsComeBackInCreationOrderWhateverOrderTheyCameBackIn",
               [](Stage& s) {
                   for (auto* o : {&s.a, &s.b, &s.c})
                       o->SetActive(false);
                   // The return order c, a, b differs from the creation order, and d follows its
                   // parent a. The expected a b c d shows that reactivating does not append to the
                   // end.
                   for (auto* o : {&s.c, &s.a, &s.b})
                       o->SetActive(true);
               },
               {"a", "b", "c", "d"}},
        Change{"DisabledComponentStaysOutWhenItsObjectComesBack",
               [](Stage& s) {
                   // The component's own switch is separate from its object's, so turning the
                   // object off and on must not enable the tag again.
                   s.Of(s.b).SetEnabled(false);
                   s.b.SetActive(false);
                   s.b.SetActive(true);
               },
               {"a", "c", "d"}},
        Change{"DestroyedComponentLeaves", [](Stage& s) { s.Of(s.c).Destroy(); }, {"a", "b", "d"}},
        Change{"DestroyedObjectTakesItsChildrenAlong", [](Stage& s) { s.a.Destroy(); }, {"b", "c"}},
        Change{"ReparentedUnderAnInactiveParentLeaves",
               [](Stage& s) { s.c.GetTransform().SetParent(&s.h.GetTransform()); },
               {"a", "b", "d"}},
        Change{"ReparentedBackFromAnInactiveParentReturns",
               [](Stage& s) {
                   // D goes from under A to the inactive H, then under the active C, and still
                   // takes the fourth place.
                   s.d->GetTransform().SetParent(&s.h.GetTransform());
                   s.d->GetTransform().SetParent(&s.c.GetTransform());
               },
               {"a", "b", "c", "d"}},
        Change{"AddedToAnInactiveObjectWaitsUntilItIsSwitchedOn",
               [](Stage& s) {
                   // H was created before D, yet "e" is listed after "d": the component's creation
                   // counts, not its object's.
                   s.h.AddComponent<Tag>("e");
                   s.h.SetActive(true);
               },
               {"a", "b", "c", "d", "e"}},
        Change{"DerivedTypesAreListed",
               [](Stage& s) { s.b.AddComponent<SpecialTag>("s"); },
               {"a", "b", "c", "d", "s"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypedRegistry, ListsOneTypeAcrossEveryLoadedSceneAndForgetsAnUnloadedOne) {
    Stage stage;
    stage.scenes.RegisterScene(
        "Extra", 0, [](engine::Scene& extra) { extra.CreateGameObject("X").AddComponent<SpecialTag>("x"); });
    stage.scenes.LoadScene("Extra");
    // Added after the load made "x", so "s" follows it even though C's scene existed first.
    stage.c.AddComponent<SpecialTag>("s");
    EXPECT_EQ(Listed<SpecialTag>(stage.scenes), (Labels{"x", "s"}));
    EXPECT_EQ(Listed<Tag>(stage.scenes), (Labels{"a", "b", "c", "d", "x", "s"}));

    stage.scenes.UnloadSceneAsync("Extra");
    // The unload is asynchronous and has to be completed before the lists are read again.
    stage.scenes.CompleteSceneOperations();
    EXPECT_EQ(Listed<SpecialTag>(stage.scenes), (Labels{"s"}));
    EXPECT_EQ(stage.scenes.GetRegistries().Of<SpecialTag>().First()->label, "s");
}

// Inside a step the registry follows switching at once, while destroying waits for the step's end, as
// the per-frame walk does.
class TypedRegistryDuringAStep : public ::testing::Test {
protected:
    void SetUp() override {
        first = &scenes.CreateGameObject("First").AddComponent<test::Probe>(journal, "first");
        second = &scenes.CreateGameObject("Second").AddComponent<test::Probe>(journal, "second");
        // One frame runs before a test sets any onUpdate, so the callbacks fire only in the test's
        // own RunUpdate.
        scenes.BeginFrame();
        scenes.RunUpdate();
    }

    std::size_t Count() const { return scenes.GetRegistries().Of<test::Probe>().Size(); }

    // Members are destroyed in reverse order, so the journal handed to the probes outlives the
    // scenes that hold them.
    std::vector<std::string> journal;
    engine::SceneManager scenes;
    test::Probe* first = nullptr;
    test::Probe* second = nullptr;
};

TEST_F(TypedRegistryDuringAStep, SwitchingIsSeenByTheRestOfTheStep) {
    std::vector<std::size_t> seen;
    first->onUpdate = [&] {
        second->SetEnabled(false);
        seen.push_back(Count());
        scenes.CreateGameObject("Third").AddComponent<test::Probe>(journal, "third");
        seen.push_back(Count());
    };
    scenes.RunUpdate();
    // Two probes less the disabled one gives 1, and the third added in the same callback gives 2.
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(Count(), 2u);
}

TEST_F(TypedRegistryDuringAStep, DestroyedComponentsStayListedUntilTheStepEnds) {
    std::vector<std::size_t> seen;
    first->onUpdate = [&] {
        // One destroys its whole object and the other only its component; both stay counted until
        // the step is over.
        first->GetGameObject().Destroy();
        second->Destroy();
        seen.push_back(Count());
    };
    // Its destroy is only requested, so the second still gets its Update.
    second->onUpdate = [&] { seen.push_back(Count()); };
    scenes.RunUpdate();
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(Count(), 0u);
}

}  // namespace

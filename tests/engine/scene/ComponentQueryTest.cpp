/*
 * Checks which components and objects the type and name queries return, and in what order, on one
 * small fixed tree. Labels stand for the components, so a result reads as the path the query took.
 * A derived tag type shows that matching follows inheritance.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

class Tag : public engine::Component {
public:
    explicit Tag(std::string label) : label(std::move(label)) {}
    std::string label;
};

class SpecialTag : public Tag {
public:
    using Tag::Tag;
};

// Keeps the order of the tags, so comparing labels also checks the order of the query's results.
std::vector<std::string> Labels(const std::vector<Tag*>& tags) {
    std::vector<std::string> labels;
    for (const Tag* t : tags)
        labels.push_back(t->label);
    return labels;
}

// root(r) -> a(a1, a2) -> a/x(x) ; root -> b [inactive](b) -> b/y(y)
class ComponentQueries : public ::testing::Test {
protected:
    void SetUp() override {
        root.AddComponent<Tag>("r");
        a.AddComponent<Tag>("a1");
        a.AddComponent<SpecialTag>("a2");
        x.AddComponent<Tag>("x");
        b.AddComponent<Tag>("b");
        y.AddComponent<Tag>("y");
        // Switches off y as well, through its parent, although y's own flag stays on.
        b.SetActive(false);
    }

    engine::SceneManager scenes;
    // Members are initialised in declaration order, so the manager must stay above the objects and
    // each parent above its children. B is created before X, yet a depth-first walk reaches X
    // first.
    engine::GameObject& root = scenes.CreateGameObject("Root");
    engine::GameObject& a = root.CreateChild("A");
    engine::GameObject& b = root.CreateChild("B");
    engine::GameObject& x = a.CreateChild("X");
    engine::GameObject& y = b.CreateChild("Y");
};

TEST_F(ComponentQueries, InChildrenListsDepthFirstInHierarchyOrderAndSkipsInactiveUnlessAsked) {
    EXPECT_EQ(Labels(root.GetComponentsInChildren<Tag>()), (std::vector<std::string>{"r", "a1", "a2", "x"}));
    EXPECT_EQ(Labels(root.GetComponentsInChildren<Tag>(true)),
              (std::vector<std::string>{"r", "a1", "a2", "x", "b", "y"}));
    EXPECT_TRUE(b.GetComponentsInChildren<Tag>().empty());
    EXPECT_EQ(Labels(b.GetComponentsInChildren<Tag>(true)), (std::vector<std::string>{"b", "y"}));
}

TEST_F(ComponentQueries, TypeQueriesMatchDerivedTypes) {
    // Both tags on A match; the one added first is returned.
    EXPECT_EQ(a.GetComponent<Tag>()->label, "a1");
    EXPECT_EQ(a.GetComponent<SpecialTag>()->label, "a2");
    EXPECT_EQ(a.GetComponents<Tag>().size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<SpecialTag>().size(), 1u);
    EXPECT_EQ(x.GetComponent<SpecialTag>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<SpecialTag>()->label, "a2");
}

TEST_F(ComponentQueries, InParentStartsAtTheObjectItselfAndClimbs) {
    EXPECT_EQ(x.GetComponentInParent<Tag>()->label, "x");
    // X carries a plain Tag only, so the climb goes on to A and finds a2.
    EXPECT_EQ(x.GetComponentInParent<SpecialTag>()->label, "a2");
    EXPECT_EQ(root.GetComponentInParent<SpecialTag>(), nullptr);
    // Inactive objects are passed over unless asked for.
    EXPECT_EQ(y.GetComponentInParent<Tag>()->label, "r");
    EXPECT_EQ(y.GetComponentInParent<Tag>(true)->label, "y");
}

TEST_F(ComponentQueries, DisabledComponentsAreStillFound) {
    a.GetComponent<Tag>()->SetEnabled(false);
    EXPECT_EQ(Labels(a.GetComponentsInChildren<Tag>()), (std::vector<std::string>{"a1", "a2", "x"}));
}

TEST_F(ComponentQueries, ManagerFindsComponentsAcrossLoadedScenes) {
    engine::Scene& other = scenes.CreateScene("Other");
    other.CreateGameObject("O").AddComponent<Tag>("o");
    // The inactive b and y are left out here too, and the other scene's tag follows those of the
    // first.
    EXPECT_EQ(Labels(scenes.FindComponents<Tag>()), (std::vector<std::string>{"r", "a1", "a2", "x", "o"}));
}

TEST_F(ComponentQueries, FindByNameSearchesTheWholeScene) {
    EXPECT_EQ(scenes.GetActiveScene()->Find("Y"), &y);
    EXPECT_EQ(root.FindChild("X"), &x);
    EXPECT_EQ(root.FindChild("Nope"), nullptr);
}

}  // namespace

/*
 * Tests making game objects from templates registered under an id. Register stores a function that
 * fills in a root object, and Instantiate creates the root, places it and runs that function.
 * Marker records where its object stood at Awake, which shows whether the placing came first. The
 * other tests cover parents, target scenes, unknown ids and registering an id twice.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

namespace {

class Marker : public engine::Component {
public:
    // Holds -1 on all three axes until Awake runs. The tests expect other positions, so a skipped
    // Awake shows up as a mismatch.
    engine::Vec3 positionAtAwake{-1.0f};

protected:
    void Awake() override { positionAtAwake = GetTransform().Position(); }
};

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        templates.Register("Member", [](engine::GameObject& root) {
            root.AddComponent<Marker>();
            root.CreateChild("Body");
        });
    }

    engine::SceneManager scenes;
    // Built from scenes, so it has to be declared after it.
    engine::Templates templates{scenes};
};

TEST_F(TemplatesTest, InstantiatePlacesTheRootBeforeItsComponentsAwake) {
    const engine::Vec3 position{1.0f, 2.0f, 3.0f};
    // The Quat arguments are w, x, y, z, so this is the identity rotation.
    engine::GameObject* member = templates.Instantiate("Member", position, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetName(), "Member");
    EXPECT_EQ(member->GetComponent<Marker>()->positionAtAwake, position);
    EXPECT_NE(member->FindChild("Body"), nullptr);
    EXPECT_EQ(&member->GetScene(), scenes.GetActiveScene());
}

TEST_F(TemplatesTest, PositionIsInTheWorldEvenUnderAParent) {
    engine::Transform& holder = scenes.CreateGameObject("Holder").GetTransform();
    holder.SetLocalPosition({10.0f, 0.0f, 0.0f});
    // The position is a world one: 11 under a holder at 10 leaves a local x of 1.
    engine::GameObject* member =
        templates.Instantiate("Member", {11.0f, 0.0f, 0.0f}, engine::Quat(1, 0, 0, 0), &holder);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->GetParent(), &holder.GetGameObject());
    EXPECT_TRUE(engine::math::Approximately(member->GetTransform().LocalPosition(), {1.0f, 0.0f, 0.0f}));
}

TEST_F(TemplatesTest, InstanceGoesIntoTheSceneItNamesOrItsParentsScene) {
    engine::Scene& core = scenes.CreateScene("Core");
    engine::Scene& stage = scenes.CreateScene("Stage");
    const engine::Vec3 position{0.0f, 0.0f, 5.0f};
    engine::GameObject* placed = templates.Instantiate("Member", stage, position, engine::Quat(1, 0, 0, 0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(&placed->GetScene(), &stage);
    EXPECT_EQ(placed->GetComponent<Marker>()->positionAtAwake, position);
    // Names core but passes a parent that lives in stage. The parent decides, so the instance
    // lands in stage and core stays without roots.
    engine::GameObject* under = templates.Instantiate("Member", core, &placed->GetTransform());
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(&under->GetScene(), &stage);
    EXPECT_EQ(under->GetParent(), placed);
    EXPECT_EQ(core.RootCount(), 0u);
}

TEST_F(TemplatesTest, EachInstanceIsItsOwnObject) {
    engine::GameObject* first = templates.Instantiate("Member");
    engine::GameObject* second = templates.Instantiate("Member");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Each instance also has a Body child, but only the two top objects count as roots.
    EXPECT_EQ(scenes.GetActiveScene()->RootCount(), 2u);
}

TEST_F(TemplatesTest, UnknownIdLogsAnErrorAndMakesNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(templates.Has("Ghost"));
    EXPECT_EQ(templates.Instantiate("Ghost", {0, 0, 0}, engine::Quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(templates.Instantiate("Ghost"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Ghost\""), 2);
    // A failed Instantiate does not even create the untitled scene that a new object would
    // otherwise need.
    EXPECT_EQ(scenes.SceneCount(), 0u);
    engine::Scene& stage = scenes.CreateScene("Stage");
    EXPECT_EQ(templates.Instantiate("Ghost", stage), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"Ghost\""), 3);
    EXPECT_EQ(stage.RootCount(), 0u);
}

TEST_F(TemplatesTest, RegisteringAnIdAgainReplacesItWithAWarning) {
    engine::LogCapture log;
    // The second function renames the root, which starts out named after the id, so the name shows
    // which registration was used.
    templates.Register("Member", [](engine::GameObject& root) { root.SetName("Replaced"); });
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"Member\""), 1);
    EXPECT_EQ(templates.Instantiate("Member")->GetName(), "Replaced");
}

}  // namespace

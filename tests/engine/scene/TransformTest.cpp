/*
 * Tests the arithmetic and the hierarchy rules of Transform. The first half sets values on a
 * parent and child and checks that world and local values agree, also when an object changes
 * parent. The second half checks what a new parent does to scene membership, root lists and active
 * state, which parents are refused, and the order of siblings. The fixture supplies one parent
 * with one child, and expected vectors are compared through Near to allow for rounding.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Quat;
using engine::Vec3;

::testing::AssertionResult Near(const Vec3& a, const Vec3& b) {
    // Compares the distance between the two points, not each axis on its own.
    if (glm::length(a - b) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

Quat Yaw(float degrees) {
    return engine::math::FromEulerDegrees({0.0f, degrees, 0.0f});
}

class TransformTest : public ::testing::Test {
protected:
    // Must come first, since both transforms are created from it, and parent must come before
    // child.
    engine::SceneManager scenes;
    engine::Transform& parent = scenes.CreateGameObject("Parent").GetTransform();
    engine::Transform& child = scenes.CreateGameObject("Child", &parent).GetTransform();
};

TEST_F(TransformTest, ChildWorldPositionAppliesParentScaleRotationAndPosition) {
    parent.SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.SetLocalRotation(Yaw(90.0f));
    parent.SetLocalScale(Vec3(2.0f));
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10, which
    // gives x = 12.
    child.SetLocalPosition({0.0f, 0.0f, 1.0f});

    // Yaw 90 turns +z towards +x.
    EXPECT_TRUE(Near(child.Position(), {12.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(child.Forward(), {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(child.LossyScale(), Vec3(2.0f)));
    EXPECT_TRUE(Near(parent.InverseTransformPoint(child.Position()), child.LocalPosition()));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentWritesTheMatchingLocalOnes) {
    parent.SetLocalPosition({0.0f, 5.0f, 0.0f});
    parent.SetLocalRotation(Yaw(180.0f));
    // Taking off the parent's (0, 5, 0) leaves (1, 0, 2), and undoing the 180 degree turn flips x
    // and z, so the local position is (-1, 0, -2).
    child.SetPosition({1.0f, 5.0f, 2.0f});
    EXPECT_TRUE(Near(child.LocalPosition(), {-1.0f, 0.0f, -2.0f}));
    EXPECT_TRUE(Near(child.Position(), {1.0f, 5.0f, 2.0f}));

    child.SetRotation(Yaw(90.0f));
    // The local yaw is 90 - 180 = -90. Turned vectors are compared instead of quaternions, because
    // q and -q stand for the same rotation.
    EXPECT_TRUE(Near(child.LocalRotation() * engine::math::kForward, Yaw(-90.0f) * engine::math::kForward));
    EXPECT_TRUE(Near(child.Forward(), {1.0f, 0.0f, 0.0f}));
}

struct ReparentCase {
    const char* name;
    bool worldPositionStays;
    Vec3 expectedWorld;
    Vec3 expectedLocal;
};

class Reparent : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(Reparent, KeepsWorldOrLocalValuesAsAsked) {
    const ReparentCase& c = GetParam();
    engine::SceneManager scenes;
    engine::Transform& parent = scenes.CreateGameObject("Parent").GetTransform();
    parent.SetLocalPosition({3.0f, 0.0f, 0.0f});
    parent.SetLocalScale(Vec3(2.0f));
    engine::Transform& object = scenes.CreateGameObject("Object").GetTransform();
    object.SetLocalPosition({1.0f, 1.0f, 1.0f});

    // The parent is at x = 3 with scale 2. Keeping the world position gives a local of ((1 - 3) /
    // 2, 1 / 2, 1 / 2) = (-1, 0.5, 0.5); keeping the local one gives a world position of (3 + 2,
    // 2, 2) = (5, 2, 2).
    object.SetParent(&parent, c.worldPositionStays);
    EXPECT_EQ(object.GetParent(), &parent);
    EXPECT_TRUE(Near(object.Position(), c.expectedWorld));
    EXPECT_TRUE(Near(object.LocalPosition(), c.expectedLocal));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Reparent,
    ::testing::Values(ReparentCase{"KeepWorld", true, {1.0f, 1.0f, 1.0f}, {-1.0f, 0.5f, 0.5f}},
                      ReparentCase{"KeepLocal", false, {5.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, KeepingWorldScaleDividesByTheNewParentsScale) {
    parent.SetLocalScale(Vec3(4.0f));
    engine::Transform& loose = scenes.CreateGameObject("Loose").GetTransform();
    loose.SetLocalScale(Vec3(2.0f));
    // Leaving out the second argument keeps the world values, so the local scale becomes 2 / 4 =
    // 0.5.
    loose.SetParent(&parent);
    EXPECT_TRUE(Near(loose.LocalScale(), Vec3(0.5f)));
    EXPECT_TRUE(Near(loose.LossyScale(), Vec3(2.0f)));
}

TEST_F(TransformTest, UnparentingMovesTheObjectToItsScenesRoots) {
    parent.SetLocalPosition({0.0f, 0.0f, 7.0f});
    engine::Scene& scene = *scenes.GetActiveScene();
    // The child is not a root while it has a parent, so the fixture's two objects count as one
    // until it is detached.
    ASSERT_EQ(scene.RootCount(), 1u);
    child.SetParent(nullptr);
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_EQ(parent.ChildCount(), 0u);
    EXPECT_EQ(scene.RootCount(), 2u);
    EXPECT_TRUE(Near(child.Position(), {0.0f, 0.0f, 7.0f}));
}

TEST_F(TransformTest, ParentInsideItsOwnSubtreeIsRefused) {
    engine::LogCapture log;
    engine::Transform& grandchild = scenes.CreateGameObject("Grandchild", &child).GetTransform();
    // Tries a descendant as the parent, then the object itself. Each attempt logs one error and
    // leaves the hierarchy as it was.
    parent.SetParent(&grandchild);
    parent.SetParent(&parent);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "inside it"), 2);
    EXPECT_EQ(parent.GetParent(), nullptr);
    EXPECT_TRUE(grandchild.IsChildOf(parent));
}

TEST_F(TransformTest, ReparentingIntoAnInactiveParentSwitchesTheObjectOff) {
    engine::Transform& other = scenes.CreateGameObject("Other").GetTransform();
    other.GetGameObject().SetActive(false);
    child.SetParent(&other);
    // The child's own flag stays on; what turns false is the state that takes its ancestors into
    // account.
    EXPECT_TRUE(child.GetGameObject().ActiveSelf());
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
}

TEST_F(TransformTest, ParentingUnderAnotherScenesObjectMovesTheSubtreeIntoThatScene) {
    engine::Scene& second = scenes.CreateScene("Second");
    engine::Transform& holder = second.CreateGameObject("Holder").GetTransform();
    engine::Transform& grandchild = scenes.CreateGameObject("Grandchild", &child).GetTransform();
    // The grandchild is not mentioned in the call, but it follows its parent into the second
    // scene. It remains the same object, as the address found there shows.
    child.SetParent(&holder);
    EXPECT_EQ(&child.GetGameObject().GetScene(), &second);
    EXPECT_EQ(&grandchild.GetGameObject().GetScene(), &second);
    EXPECT_EQ(second.Find("Grandchild"), &grandchild.GetGameObject());
}

TEST_F(TransformTest, SiblingIndexReordersChildren) {
    engine::Transform& second = scenes.CreateGameObject("Second", &parent).GetTransform();
    EXPECT_EQ(second.GetSiblingIndex(), 1u);
    // Moves Second from index 1 to the front; Child is still found by name after the shift.
    second.SetSiblingIndex(0);
    EXPECT_EQ(&parent.GetChild(0), &second);
    EXPECT_EQ(parent.Find("Child"), &child);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsThePoint) {
    parent.SetPosition({0.0f, 0.0f, 0.0f});
    // The target lies 5 units along +x from the origin, and Forward gives the direction at unit
    // length.
    parent.LookAt({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(parent.Forward(), {1.0f, 0.0f, 0.0f}));
}

}  // namespace

/*
 * Checks the axis-aligned world box that a collider reports for its object. A fixture builds a new
 * scene for each test, which places an object, sizes the collider and compares both corners of the
 * reported box with values worked out by hand. The cases go from a plain move, through a scaled
 * and turned parent, to a turn that makes the reported box wider than the collider.
 */
#include "engine/render/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Vec3;
namespace math = engine::math;

// Compares axis by axis, so that a failure names the axis. The tolerance of 1e-4 absorbs the
// rounding that turns bring.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class BoxColliderTest : public ::testing::Test {
protected:
    engine::SceneManager scenes;
    // Has to stay below scenes: members are initialised in declaration order, and this one calls
    // scenes.
    engine::Scene& scene = scenes.CreateScene("Zones");
};

TEST_F(BoxColliderTest, WorldBoundsFollowPositionCentreAndSize) {
    GameObject& zone = scene.CreateGameObject("Zone");
    zone.GetTransform().SetPosition(Vec3(1.0f, 2.0f, 3.0f));
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetCenter(Vec3(0.0f, 0.5f, 0.0f));
    box.SetSize(Vec3(2.0f, 1.0f, 4.0f));

    const engine::Bounds bounds = box.WorldBounds();
    // The middle is position plus centre, (1, 2.5, 3). Half the size, (1, 0.5, 2), goes off to
    // either side.
    ExpectNear(bounds.min, Vec3(0.0f, 2.0f, 1.0f));
    ExpectNear(bounds.max, Vec3(2.0f, 3.0f, 5.0f));
    // The far z side is at 5, so these two points lie just inside and just outside it.
    EXPECT_TRUE(bounds.Contains(Vec3(1.0f, 2.5f, 4.9f)));
    EXPECT_FALSE(bounds.Contains(Vec3(1.0f, 2.5f, 5.1f)));
}

TEST_F(BoxColliderTest, WorldBoundsUnderAScaledAndTurnedParent) {
    // Parent at x 10, turned a quarter about y (forward becomes right), twice as wide along its own x.
    GameObject& group = scene.CreateGameObject("SniperGroup");
    group.GetTransform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    group.GetTransform().SetRotation(math::FromEulerDegrees(Vec3(0.0f, 90.0f, 0.0f)));
    group.GetTransform().SetLocalScale(Vec3(2.0f, 1.0f, 1.0f));
    GameObject& zone = group.CreateChild("Zone");
    zone.GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 1.0f));
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize(Vec3(1.0f, 2.0f, 3.0f));

    // In the parent: x -1..1 (scaled), y -1..1, z -0.5..2.5; the turn sends local z to world x and
    // local x to world -z.
    const engine::Bounds bounds = box.WorldBounds();
    ExpectNear(bounds.min, Vec3(9.5f, -1.0f, -1.0f));
    ExpectNear(bounds.max, Vec3(12.5f, 1.0f, 1.0f));
}

TEST_F(BoxColliderTest, ATurnedBoxGetsTheBoxAroundItsCorners) {
    GameObject& zone = scene.CreateGameObject("Zone");
    zone.GetTransform().SetRotation(math::FromEulerDegrees(Vec3(0.0f, 45.0f, 0.0f)));
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize(Vec3(2.0f, 2.0f, 2.0f));

    // The corners at (±1, ±1) turn onto the axes, sqrt(1 + 1) = 1.414 from the middle. The height
    // stays 1, since y is the axis of the turn.
    const float half = std::sqrt(2.0f);
    const engine::Bounds bounds = box.WorldBounds();
    ExpectNear(bounds.min, Vec3(-half, -1.0f, -half));
    ExpectNear(bounds.max, Vec3(half, 1.0f, half));
}

}  // namespace

/*
 * Checks that the world matrices and rotations a Transform keeps stay right when something above
 * it changes. The Uncached functions work out the same values from the local ones by walking up
 * the parents, and serve as the reference. Each case first reads every value so that it is kept,
 * applies one change to a small hierarchy, and compares all four transforms with the reference.
 * The cases differ in which setter is used and in what is read between two changes.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Vec3;

// The world matrix worked out afresh from the local values, with nothing kept.
glm::mat4 Uncached(const engine::Transform& t) {
    // The recursion puts ancestors on the left: for the leaf it gives root * middle * leaf, so a
    // point goes through the leaf's own values first.
    const engine::Transform* parent = t.GetParent();
    return parent ? Uncached(*parent) * t.LocalMatrix() : t.LocalMatrix();
}

// Multiplies rotations alone. The scales used in these tests are uniform and positive, so they do
// not affect a world rotation.
engine::Quat UncachedRotation(const engine::Transform& t) {
    const engine::Transform* parent = t.GetParent();
    return parent ? UncachedRotation(*parent) * t.LocalRotation() : t.LocalRotation();
}

::testing::AssertionResult Same(const engine::Quat& a, const engine::Quat& b) {
    // q and -q are the same rotation, so the sign of the dot is dropped. For unit quaternions the
    // dot is the cosine of half the angle between them, and a tolerance of 1e-5 accepts a
    // difference of about half a degree.
    if (std::abs(std::abs(glm::dot(a, b)) - 1.0f) > 1e-5f)
        return ::testing::AssertionFailure() << "rotations differ by a dot of " << glm::dot(a, b);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Same(const glm::mat4& a, const glm::mat4& b) {
    // glm matrices are indexed by column first, so c is the column and r the row. The tolerance is
    // absolute and applies to each element.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(a[c][r] - b[c][r]) > 1e-4f)
                return ::testing::AssertionFailure()
                       << "differ at [" << c << "][" << r << "]: " << a[c][r] << " vs " << b[c][r];
    return ::testing::AssertionSuccess();
}

// A chain root > middle > leaf and a second root, every world matrix and rotation read (and so kept)
// before a change.
struct Chain {
    // The order of these members matters: each initializer uses the ones above it, with scenes
    // first and every parent before its child.
    engine::SceneManager scenes;
    engine::Transform& root = scenes.CreateGameObject("Root").GetTransform();
    engine::Transform& middle = scenes.CreateGameObject("Middle", &root).GetTransform();
    engine::Transform& leaf = scenes.CreateGameObject("Leaf", &middle).GetTransform();
    engine::Transform& other = scenes.CreateGameObject("Other").GetTransform();
};

struct CacheCase {
    const char* name;
    std::function<void(Chain&)> change;
};

// GoogleTest finds this through argument-dependent lookup and prints the case's name in place of
// the struct's raw bytes.
void PrintTo(const CacheCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformCache : public ::testing::TestWithParam<CacheCase> {};

TEST_P(TransformCache, KeptWorldMatricesAndRotationsFollowEveryChange) {
    Chain chain;
    // Gives the transforms different values, so that moving to another parent or changing an
    // ancestor alters the result. The leaf starts at about (3.25, 1.5, 5.9): its (0, 1, 3) is
    // scaled by 1.5, turned by 30 degrees to (2.25, 1.5, 3.9) and moved by the root's (1, 0, 2).
    chain.root.SetLocalPosition({1.0f, 0.0f, 2.0f});
    chain.middle.SetLocalRotation(engine::math::FromEulerDegrees({0.0f, 30.0f, 0.0f}));
    chain.middle.SetLocalScale(Vec3(1.5f));
    chain.leaf.SetLocalPosition({0.0f, 1.0f, 3.0f});
    chain.other.SetLocalPosition({-4.0f, 2.0f, 0.0f});
    chain.other.SetLocalScale(Vec3(0.5f));
    for (engine::Transform* t : {&chain.root, &chain.middle, &chain.leaf, &chain.other}) {
        (void)t->LocalToWorldMatrix();
        (void)t->WorldToLocalMatrix();
        (void)t->Rotation();
    }
    // A copy, not a reference, so it still holds the old values after the change.
    const glm::mat4 before = chain.leaf.LocalToWorldMatrix();

    GetParam().change(chain);

    // Includes transforms the change did not touch, whose kept values must still be right. The
    // trace names the object in a failure message.
    for (engine::Transform* t : {&chain.root, &chain.middle, &chain.leaf, &chain.other}) {
        SCOPED_TRACE(t->GetGameObject().GetName());
        EXPECT_TRUE(Same(t->LocalToWorldMatrix(), Uncached(*t)));
        EXPECT_TRUE(Same(t->WorldToLocalMatrix(), glm::inverse(Uncached(*t))));
        EXPECT_TRUE(Same(t->Rotation(), UncachedRotation(*t)));
    }
    // Guards the cases themselves: one that left the leaf in place would pass the comparisons
    // above even with stale values.
    EXPECT_FALSE(Same(chain.leaf.LocalToWorldMatrix(), before)) << "the change should move the leaf";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TransformCache,
    ::testing::Values(
        CacheCase{"MovingTheRootMovesTheGrandchild",
                  [](Chain& c) {
                      // Two levels above the leaf, so the change must reach further than direct
                      // children.
                      c.root.SetLocalPosition({5.0f, 0.0f, 0.0f});
                  }},
        CacheCase{"TurningTheParent",
                  [](Chain& c) {
                      c.middle.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
                  }},
        CacheCase{"ScalingTheRoot", [](Chain& c) { c.root.SetLocalScale(Vec3(3.0f)); }},
        CacheCase{"SettingTheParentsWorldPosition",
                  [](Chain& c) {
                      c.middle.SetPosition({0.0f, 7.0f, 0.0f});
                  }},
        CacheCase{"SettingTheRootsWorldRotation",
                  [](Chain& c) {
                      c.root.SetRotation(engine::math::FromEulerDegrees({10.0f, 0.0f, 0.0f}));
                  }},
        CacheCase{"MovingTheLeafItself",
                  [](Chain& c) {
                      c.leaf.Translate({0.0f, 0.0f, 1.0f});
                  }},
        CacheCase{"ReparentingKeepingLocalValues", [](Chain& c) { c.middle.SetParent(&c.other, false); }},
        CacheCase{"ReparentingTheLeafThenMovingTheNewParent",
                  [](Chain& c) {
                      // Keeps the world values, so the leaf stays put here and its matrix is read
                      // again under the new parent. Moving other from (-4, 2, 0) to (9, 0, 0) must
                      // then shift it by (13, -2, 0).
                      c.leaf.SetParent(&c.other, true);
                      (void)c.leaf.LocalToWorldMatrix();
                      c.other.SetLocalPosition({9.0f, 0.0f, 0.0f});
                  }},
        CacheCase{"UnparentingKeepingLocalValues", [](Chain& c) { c.middle.SetParent(nullptr, false); }},
        CacheCase{"ReadingAChildThenMovingItsParent",
                  [](Chain& c) {
                      // The first move outdates the leaf and the read in between makes its values
                      // current again, so the second move has to outdate them once more.
                      c.middle.SetLocalPosition({0.0f, 2.0f, 0.0f});
                      (void)c.leaf.Position();
                      c.middle.SetLocalPosition({0.0f, 4.0f, 0.0f});
                  }},
        CacheCase{"ReadingOnlyAChildsRotationThenTurningItsParent",
                  [](Chain& c) {
                      // Leaves the leaf's rotation kept while its matrix is not.
                      c.middle.SetLocalPosition({0.0f, 2.0f, 0.0f});
                      (void)c.leaf.Rotation();
                      c.middle.SetLocalRotation(engine::math::FromEulerDegrees({0.0f, 0.0f, 45.0f}));
                  }},
        CacheCase{"MovingAndScalingTheParentThenTurningIt",
                  [](Chain& c) {
                      c.middle.SetPosition({2.0f, 0.0f, 1.0f});
                      // Position and scale change before the read, but that read asks for the
                      // rotation alone; the turn that follows must still lead to a matrix with all
                      // three changes in it.
                      c.middle.SetLocalScale(Vec3(2.0f));
                      (void)c.leaf.Rotation();
                      c.middle.SetRotation(engine::math::FromEulerDegrees({0.0f, -40.0f, 0.0f}));
                  }},
        CacheCase{"ReadingOnlyAChildsMatrixThenTurningItsParent",
                  [](Chain& c) {
                      // The reverse of the rotation-only case: the matrix is read between the two
                      // turns and the rotation is not, yet both must follow the second turn.
                      c.middle.SetLocalRotation(engine::math::FromEulerDegrees({0.0f, 60.0f, 0.0f}));
                      (void)c.leaf.LocalToWorldMatrix();
                      c.middle.SetLocalRotation(engine::math::FromEulerDegrees({20.0f, 0.0f, 0.0f}));
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TransformCacheReparent, ReparentingKeepingWorldValuesKeepsTheWorldMatrix) {
    Chain chain;
    chain.root.SetLocalPosition({1.0f, 2.0f, 3.0f});
    chain.other.SetLocalPosition({-2.0f, 0.0f, 5.0f});
    chain.leaf.SetLocalPosition({0.0f, 1.0f, 0.0f});
    // The leaf is at (1, 3, 3), from the root's (1, 2, 3) plus its own (0, 1, 0), with middle left
    // at its defaults.
    const glm::mat4 before = chain.leaf.LocalToWorldMatrix();
    chain.leaf.SetParent(&chain.other, true);
    EXPECT_TRUE(Same(chain.leaf.LocalToWorldMatrix(), before));
    // The check against before could pass on an old kept matrix; this one also needs the local
    // position to have become (3, 3, -2) under the parent at (-2, 0, 5).
    EXPECT_TRUE(Same(chain.leaf.LocalToWorldMatrix(), Uncached(chain.leaf)));
    // With the parent at the origin the leaf's world position equals its local one, (3, 3, -2), so
    // it has to differ from before.
    chain.other.SetLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Same(chain.leaf.LocalToWorldMatrix(), Uncached(chain.leaf)));
    EXPECT_FALSE(Same(chain.leaf.LocalToWorldMatrix(), before));
}

}  // namespace

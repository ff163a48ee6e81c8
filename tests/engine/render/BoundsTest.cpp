/*
 * Checks the axis-aligned box on small hand-worked numbers: building it from a centre and a size,
 * testing points and other boxes against it, and growing it to take in a point. Faces count as
 * part of the box throughout.
 */
#include "engine/render/Bounds.h"

#include <gtest/gtest.h>

namespace {

using engine::Bounds;
using engine::Vec3;

TEST(BoundsTest, FromCenterSizeSpansHalfTheSizeEachWay) {
    const Bounds b = Bounds::FromCenterSize(Vec3(1.0f, 2.0f, 3.0f), Vec3(2.0f, 4.0f, 6.0f));
    // Half the size is taken off the centre and added to it: on y, 2 - 2 = 0 and 2 + 2 = 4.
    EXPECT_EQ(b.min, Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.max, Vec3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(b.Center(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(b.Extents(), Vec3(1.0f, 2.0f, 3.0f));
}

TEST(BoundsTest, ContainsCountsTheFacesAsInside) {
    const Bounds b{Vec3(-1.0f), Vec3(1.0f)};
    struct Case {
        Vec3 point;
        bool inside;
    };
    const Case cases[] = {
        {Vec3(0.0f), true},
        {Vec3(1.0f, 1.0f, 1.0f), true},
        {Vec3(-1.0f, 0.0f, 0.5f), true},
        {Vec3(1.001f, 0.0f, 0.0f), false},
        {Vec3(0.0f, -1.5f, 0.0f), false},
        {Vec3(0.0f, 0.0f, 2.0f), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(b.Contains(c.point), c.inside) << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST(BoundsTest, IntersectsWhenOverlappingOrTouchingOnly) {
    const Bounds a{Vec3(0.0f), Vec3(1.0f)};
    EXPECT_TRUE(a.Intersects(Bounds{Vec3(0.5f), Vec3(2.0f)}));
    // The boxes share just the plane x = 1, which already counts as meeting.
    EXPECT_TRUE(a.Intersects(Bounds{Vec3(1.0f, 0.0f, 0.0f), Vec3(2.0f, 1.0f, 1.0f)}));
    EXPECT_TRUE(a.Intersects(Bounds{Vec3(-1.0f), Vec3(3.0f)}));
    // A gap of 0.1 on x is enough to separate them, although y and z overlap fully.
    EXPECT_FALSE(a.Intersects(Bounds{Vec3(1.1f, 0.0f, 0.0f), Vec3(2.0f, 1.0f, 1.0f)}));
    EXPECT_FALSE(a.Intersects(Bounds{Vec3(0.0f, 0.0f, -3.0f), Vec3(1.0f, 1.0f, -0.1f)}));
}

TEST(BoundsTest, EncapsulateGrowsOnlyAsFarAsNeeded) {
    Bounds b{Vec3(0.0f), Vec3(1.0f)};
    // This point is already inside, so nothing moves.
    b.Encapsulate(Vec3(0.5f));
    EXPECT_EQ(b.max, Vec3(1.0f));
    // Each axis grows on its own: x lowers the minimum to -2, y raises the maximum to 3, and z at
    // 0.5 changes neither.
    b.Encapsulate(Vec3(-2.0f, 3.0f, 0.5f));
    EXPECT_EQ(b.min, Vec3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.max, Vec3(1.0f, 3.0f, 1.0f));
}

}  // namespace

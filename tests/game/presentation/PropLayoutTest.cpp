/*
 * Pins down the rules LayOutProps keeps when it scatters props beside a track: spacing, distance
 * from the edge, scale, repeatability and a ceiling on the number. The tests share one
 * configuration and vary the stretch or the salt.
 */
#include "game/presentation/PropLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/presentation/EnvironmentPropConfig.h"

namespace {

game::EnvironmentPropConfig Trees() {
    game::EnvironmentPropConfig prop;
    prop.prefab = "PropTree";
    prop.every = 10.0f;
    prop.nearEdge = 2.0f;
    prop.farEdge = 12.0f;
    prop.minScale = 0.5f;
    prop.maxScale = 1.5f;
    prop.salt = 3;
    return prop;
}

TEST(PropLayout, PropsStandOnBothSidesOutsideTheTracksWithinTheirStretchAndSizes) {
    std::vector<game::PropPlacement> placed;
    game::LayOutProps(Trees(), 5.0f, -20.0f, 180.0f, placed);
    ASSERT_EQ(placed.size(), 40u);  // 200 units / 10, on each side
    int left = 0;
    for (const game::PropPlacement& p : placed) {
        // Taking the 5 passed to LayOutProps off |x| leaves the distance beyond the track's edge,
        // so |x| itself lies between 7 and 17.
        const float out = std::abs(p.position.x) - 5.0f;
        EXPECT_GE(out, 2.0f);
        EXPECT_LE(out, 12.0f);
        EXPECT_GE(p.position.z, -20.0f);
        EXPECT_LE(p.position.z, 180.0f);
        EXPECT_EQ(p.position.y, 0.0f);
        EXPECT_GE(p.scale, 0.5f);
        EXPECT_LE(p.scale, 1.5f);
        left += p.position.x < 0.0f ? 1 : 0;
    }
    // With no prop nearer than 7 to the centre line, 20 of 40 on the left means 20 on the right.
    EXPECT_EQ(left, 20);
}

TEST(PropLayout, TheScatterIsTheSameEveryTimeAndTheSaltMovesIt) {
    std::vector<game::PropPlacement> first, again, salted;
    game::LayOutProps(Trees(), 5.0f, 0.0f, 100.0f, first);
    game::LayOutProps(Trees(), 5.0f, 0.0f, 100.0f, again);
    game::EnvironmentPropConfig other = Trees();
    other.salt = 4;
    game::LayOutProps(other, 5.0f, 0.0f, 100.0f, salted);
    ASSERT_EQ(first.size(), again.size());
    ASSERT_EQ(first.size(), salted.size());
    int moved = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, again[i].position);
        EXPECT_EQ(first[i].scale, again[i].scale);
        moved += first[i].position != salted[i].position ? 1 : 0;
    }
    // Not all have to move, as two salts may agree on a spot by chance. Of 20 props at least 11
    // must differ.
    EXPECT_GT(moved, static_cast<int>(first.size()) / 2);
}

TEST(PropLayout, AnEmptyStretchOrAHugeOneStaysWithinItsCeiling) {
    std::vector<game::PropPlacement> placed;
    game::LayOutProps(Trees(), 5.0f, 100.0f, 100.0f, placed);
    EXPECT_TRUE(placed.empty());
    // At one prop every 10 units this stretch would ask for a million on each side.
    game::LayOutProps(Trees(), 5.0f, 0.0f, 1.0e7f, placed);
    EXPECT_EQ(placed.size(), 2 * game::kMostPropsPerSide);
}

}  // namespace

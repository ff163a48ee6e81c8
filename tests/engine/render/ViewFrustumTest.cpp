/*
 * Checks which spheres a camera's view volume rules out. One fixed camera is turned into a frustum
 * through its view-projection matrix, and each row of the table places a sphere by one of the
 * sides, by the near or far plane, or around the camera.
 */
#include "engine/render/ViewFrustum.h"

#include <gtest/gtest.h>

#include "engine/render/CameraProjection.h"

namespace {

using engine::Vec3;

struct Case {
    const char* what;
    Vec3 center;
    float radius;
    // True means only that the sphere is not ruled out.
    bool mayShow;
};

// A camera at the origin looking down +z, 60 degrees high, square, seeing from 0.5 to 100.
class ViewFrustumTest : public ::testing::TestWithParam<Case> {};

TEST_P(ViewFrustumTest, SpheresOutsideAnySideAreLeftOutAndTheRestKept) {
    const Case& c = GetParam();
    // The quaternion is the identity and the aspect ratio is 1, so the sides are as far from the
    // axis as top and bottom.
    const auto view = engine::CameraProjection::Of(Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), 60.0f,
                                                   0.5f, 100.0f, 1.0f);
    const auto frustum = engine::ViewFrustum::Of(view.viewProjection);
    EXPECT_EQ(frustum.MayShow(c.center, c.radius), c.mayShow) << c.what;
}

// What counts is the distance to the slanted plane, not along x: at x 7 it is 7 * cos(30°) - 10 *
// sin(30°) = 1.06, just over the radius of 1, while 6.5 gives 0.63 and still reaches in. Behind
// the camera, the near plane at 0.5 is 1.5 away from z -1, within the radius of 2.
INSTANTIATE_TEST_SUITE_P(
    Spheres, ViewFrustumTest,
    ::testing::Values(Case{"straight ahead", {0, 0, 10}, 0.1f, true},
                      Case{"behind the camera", {0, 0, -5}, 1.0f, false},
                      Case{"behind but reaching past the near plane", {0, 0, -1}, 2.0f, true},
                      // At depth 10 the sides are tan(30 degrees) * 10 = 5.77 from the axis.
                      Case{"beyond the right side", {7.0f, 0, 10}, 1.0f, false},
                      Case{"across the right side", {6.5f, 0, 10}, 1.0f, true},
                      Case{"beyond the left side", {-7.0f, 0, 10}, 1.0f, false},
                      Case{"above the top", {0, 7.0f, 10}, 1.0f, false},
                      Case{"below the bottom", {0, -7.0f, 10}, 1.0f, false},
                      Case{"past the far plane", {0, 0, 102}, 1.0f, false},
                      Case{"across the far plane", {0, 0, 100.5f}, 1.0f, true},
                      Case{"huge and around the camera", {0, 0, 0}, 1000.0f, true}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so the spaces have to go. The
        // cast matters because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

}  // namespace

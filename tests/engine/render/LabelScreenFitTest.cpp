/*
 * Checks how large a 3D label is drawn and the camera arithmetic that such sizes rest on. The
 * label tests pass a share of the screen's height straight to the label and look at the scale it
 * answers with, so they need no camera. The last test checks the projection alone, both where
 * points land in the viewport and what share of the height an object takes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Vec3;

class LabelScreenFitTest : public ::testing::Test {
protected:
    // This switch lives outside the fixture, so TearDown has to turn it on again or later tests
    // would run without console output.
    void SetUp() override { engine::log::SetConsoleEnabled(false); }
    void TearDown() override { engine::log::SetConsoleEnabled(true); }

    engine::SceneManager scenes;
    engine::Scene& scene = scenes.CreateScene("Labels");
    engine::TextLabel3D& label = scene.CreateGameObject("Label").AddComponent<engine::TextLabel3D>();
};

TEST_F(LabelScreenFitTest, ALabelIsDrawnAtItsSizeWithinItsLimitsAndHeldToThemOutside) {
    label.SetScreenHeightLimits(0.03f, 0.06f);
    struct Case {
        const char* what;
        float share;
        float drawnShare;
    };
    const Case cases[] = {
        {"inside the limits", 0.045f, 0.045f}, {"on the upper limit", 0.06f, 0.06f},
        {"near the camera", 0.5f, 0.06f},      {"fifty times its size", 3.0f, 0.06f},
        {"far down the track", 0.005f, 0.03f}, {"behind the camera", 0.0f, 0.0f},
    };
    // Share times scale is the share finally drawn: 0.5 needs a scale of 0.12 to come down to
    // 0.06, and 0.005 needs 6 to reach 0.03. A share of 0 gives 0 for any finite scale, so that
    // row fails only if the scale is infinite or not a number.
    for (const Case& c : cases)
        EXPECT_NEAR(c.share * label.ScreenFitScale(c.share), c.drawnShare, 1e-6f) << c.what;
}

TEST_F(LabelScreenFitTest, LimitsOfZeroLeaveThatSideFreeAndBadLimitsChangeNothing) {
    label.SetScreenHeightLimits(0.0f, 0.1f);
    EXPECT_FLOAT_EQ(label.ScreenFitScale(0.001f), 1.0f) << "no least share";
    EXPECT_FLOAT_EQ(label.ScreenFitScale(0.2f), 0.5f);

    // Each pair is refused as a whole: least above most, a negative least, a most of 2. The last
    // has a valid least, yet the earlier 0 and 0.1 must both survive.
    label.SetScreenHeightLimits(0.2f, 0.1f);
    label.SetScreenHeightLimits(-0.1f, 0.1f);
    label.SetScreenHeightLimits(0.0f, 2.0f);
    EXPECT_FLOAT_EQ(label.MinScreenShare(), 0.0f);
    EXPECT_FLOAT_EQ(label.MaxScreenShare(), 0.1f);

    label.SetOutline({0.0f, 0.0f, 0.0f, 1.0f}, 0.1f);
    // A refused width must also leave the colour alone, so red stays 0. NaN makes every ordered
    // comparison false, so a check that only asks "too small or too large?" would let it through.
    label.SetOutline({1.0f, 1.0f, 1.0f, 1.0f}, 0.9f);
    label.SetOutline({1.0f, 1.0f, 1.0f, 1.0f}, std::nanf(""));
    EXPECT_FLOAT_EQ(label.OutlineWidth(), 0.1f);
    EXPECT_FLOAT_EQ(label.OutlineColor().r, 0.0f);
}

TEST_F(LabelScreenFitTest, TheProjectionPutsWhatTheCameraFacesInTheMiddleAndSizesItByDistance) {
    // Looking down +z from the origin with a 90° view: at depth 1 the screen is 2 units tall.
    const auto view = engine::CameraProjection::Of(Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f), 90.0f,
                                                   0.1f, 100.0f, 9.0f / 16.0f);
    const auto centre = view.ToViewport({0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre->y, 0.5f, 1e-5f);
    // At depth 10 the view reaches 10 * tan(45°) = 10 upwards, so this point lies exactly on the
    // top edge, where y is 1.
    const auto top = view.ToViewport({0.0f, 10.0f, 10.0f});
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(top->y, 1.0f, 1e-5f) << "the top edge at 45° up";
    // Half the width at depth 1 is 9/16 = 0.5625, so x lands near 0.5 + 0.5 / 0.5625 = 1.39. A
    // point off to the side still gives a value, unlike one behind the camera.
    const auto right = view.ToViewport({1.0f, 0.0f, 1.0f});
    ASSERT_TRUE(right.has_value());
    EXPECT_GT(right->x, 1.0f) << "a narrow screen sees less to the side than up";
    EXPECT_FALSE(view.ToViewport({0.0f, 0.0f, -5.0f}).has_value()) << "behind the camera";
    // At depth 10 the screen is 20 units tall, and 1 / 20 = 0.05.
    EXPECT_NEAR(view.HeightShare(1.0f, 10.0f), 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(view.HeightShare(1.0f, -1.0f), 0.0f);
}

}  // namespace

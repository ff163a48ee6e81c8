/*
 * Checks how a UiRect turns anchors, pivot, size and position into a rectangle on the screen, and
 * how the canvas scales it. Sizes are given for a reference screen of 1080 by 1920, and the canvas
 * derives one scale factor from the real screen. Tests place elements, ask ComputeScreenRect for a
 * screen size and compare the corner and size in pixels. The origin is at the bottom left with y
 * pointing up. Children are laid out within their parent's rectangle and follow its transform.
 */
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::GameObject;
using engine::ScreenRect;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;

void ExpectRect(const ScreenRect& actual, Vec2 min, Vec2 size) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

class UiRectTest : public ::testing::Test, protected test::UiTestScene {};

TEST_F(UiRectTest, ElementsKeepTheirPlaceAcrossScreenSizes) {
    // Reference 1080x1920, scaled by height.
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& centred = MakeElement(canvas, "Centred", Vec2(0.5f), Vec2(0.0f), Vec2(200.0f, 100.0f));
    GameObject& corner =
        MakeElement(canvas, "Corner", Vec2(0.0f), Vec2(20.0f, 30.0f), Vec2(100.0f, 100.0f), Vec2(0.0f));
    GameObject& topBar = canvas.CreateChild("TopBar");
    auto& bar = topBar.AddComponent<UiRect>();
    // Both anchors sit on the top edge and span the full width, so the zero width in the size adds
    // nothing to the stretch. With the pivot at the top the bar hangs down from the edge: 1920 -
    // 150 = 1770.
    bar.SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    bar.SetPivot(Vec2(0.5f, 1.0f));
    bar.SetSize(Vec2(0.0f, 150.0f));

    struct Case {
        const char* name;
        GameObject* object;
        Vec2 screen;
        Vec2 min;
        Vec2 size;
    };
    // The centred element starts at half the screen less half its size: 540 - 100 = 440 and 960 -
    // 50 = 910. On the half screen offsets and sizes are both multiplied by 0.5, so the corner
    // offset of 20, 30 becomes 10, 15.
    const Case cases[] = {
        {"centred, reference screen", &centred, Vec2(1080.0f, 1920.0f), Vec2(440.0f, 910.0f),
         Vec2(200.0f, 100.0f)},
        {"centred, half screen", &centred, Vec2(540.0f, 960.0f), Vec2(220.0f, 455.0f), Vec2(100.0f, 50.0f)},
        {"corner, reference screen", &corner, Vec2(1080.0f, 1920.0f), Vec2(20.0f, 30.0f),
         Vec2(100.0f, 100.0f)},
        {"corner, half screen", &corner, Vec2(540.0f, 960.0f), Vec2(10.0f, 15.0f), Vec2(50.0f, 50.0f)},
        {"top bar, reference screen", &topBar, Vec2(1080.0f, 1920.0f), Vec2(0.0f, 1770.0f),
         Vec2(1080.0f, 150.0f)},
        // A wider screen of the same height: the bar stretches, its height stays.
        {"top bar, wide screen", &topBar, Vec2(1440.0f, 1920.0f), Vec2(0.0f, 1770.0f), Vec2(1440.0f, 150.0f)},
        {"top bar, half screen", &topBar, Vec2(540.0f, 960.0f), Vec2(0.0f, 885.0f), Vec2(540.0f, 75.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(c.object->GetComponent<UiRect>()->ComputeScreenRect(c.screen), c.min, c.size);
    }
}

TEST_F(UiRectTest, ScaleWithWidthFitsTheReferenceWidth) {
    GameObject& canvas = MakeCanvas("Canvas");
    canvas.GetComponent<engine::Canvas>()->SetScaleMode(engine::CanvasScaleMode::ScaleWithWidth);
    // The offset is scaled as well: the centre lies at 1200 / 2 + 100 * 0.5 = 650, and half of the
    // scaled height below that is 625.
    GameObject& centred =
        MakeElement(canvas, "Centred", Vec2(0.5f), Vec2(0.0f, 100.0f), Vec2(200.0f, 100.0f));
    // 540 wide: half scale; the height of the screen does not matter.
    ExpectRect(centred.GetComponent<UiRect>()->ComputeScreenRect(Vec2(540.0f, 1200.0f)), Vec2(220.0f, 625.0f),
               Vec2(100.0f, 50.0f));
}

TEST_F(UiRectTest, ChildrenLayOutInsideTheirParentAndFollowItsScaleAndMove) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeElement(canvas, "Panel", Vec2(0.5f), Vec2(0.0f), Vec2(400.0f, 400.0f));
    // The pivot matches the anchor, so the offset of -10, 10 is the gap between the two corners.
    GameObject& button = MakeElement(panel, "Button", Vec2(1.0f, 0.0f), Vec2(-10.0f, 10.0f),
                                     Vec2(100.0f, 50.0f), Vec2(1.0f, 0.0f));
    const Vec2 screen(1080.0f, 1920.0f);
    // Panel spans 340..740 x 760..1160; the button sits in its bottom-right corner, 10 in.
    ExpectRect(button.GetComponent<UiRect>()->ComputeScreenRect(screen), Vec2(630.0f, 770.0f),
               Vec2(100.0f, 50.0f));

    panel.GetTransform().SetLocalPosition(Vec3(0.0f, -30.0f, 0.0f));
    ExpectRect(button.GetComponent<UiRect>()->ComputeScreenRect(screen), Vec2(630.0f, 740.0f),
               Vec2(100.0f, 50.0f));

    // Half scale about the panel's centre (540, 930 after the move).
    panel.GetTransform().SetLocalScale(Vec3(0.5f, 0.5f, 1.0f));
    // The button's lower left corner was 90 right of and 190 below the panel's centre. Halved,
    // that is 45 and 95, which gives 585 and 835.
    ExpectRect(button.GetComponent<UiRect>()->ComputeScreenRect(screen), Vec2(585.0f, 835.0f),
               Vec2(50.0f, 25.0f));

    panel.GetTransform().SetLocalScale(Vec3(0.0f));
    const ScreenRect hidden = button.GetComponent<UiRect>()->ComputeScreenRect(screen);
    // The lower left corner of a rectangle counts as inside, so this fails only for one without
    // any area.
    EXPECT_FALSE(hidden.Contains(hidden.min));
}

TEST_F(UiRectTest, AnchorsAreClampedToTheParent) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& rect = canvas.CreateChild("Odd").AddComponent<UiRect>();
    // Values outside 0..1 are pulled to the nearest end, while those within the range stay as they
    // are.
    rect.SetAnchors(Vec2(-1.0f, 0.25f), Vec2(2.0f, 0.75f));
    EXPECT_EQ(rect.AnchorMin(), Vec2(0.0f, 0.25f));
    EXPECT_EQ(rect.AnchorMax(), Vec2(1.0f, 0.75f));
}

TEST_F(UiRectTest, ABadReferenceResolutionIsRefusedWithOneError) {
    // Has to exist before the refused call, so that the error is caught.
    engine::LogCapture capture;
    auto& canvas = *MakeCanvas("Canvas").GetComponent<engine::Canvas>();
    canvas.SetReferenceResolution(Vec2(0.0f, 1920.0f));
    // The value from before stays in force, which also keeps the scale factor from being divided
    // by zero.
    EXPECT_EQ(canvas.ReferenceResolution(), Vec2(1080.0f, 1920.0f));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "reference resolution must be positive"), 1);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(Vec2(540.0f, 960.0f)), 0.5f);
    // A screen without a size gives a factor of 1, not 0.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(Vec2(0.0f)), 1.0f);
}

TEST(ScreenRectTest, EdgesLeftAndBottomInsideRightAndTopOutside) {
    // Spans 10..40 by 20..60. With the right and top edges left out, two elements side by side
    // never both claim a point on their shared edge.
    const ScreenRect rect{Vec2(10.0f, 20.0f), Vec2(30.0f, 40.0f)};
    EXPECT_TRUE(rect.Contains(Vec2(10.0f, 20.0f)));
    EXPECT_TRUE(rect.Contains(Vec2(39.9f, 59.9f)));
    EXPECT_FALSE(rect.Contains(Vec2(40.0f, 30.0f)));
    EXPECT_FALSE(rect.Contains(Vec2(20.0f, 60.0f)));
    EXPECT_FALSE(rect.Contains(Vec2(9.9f, 30.0f)));
}

}  // namespace

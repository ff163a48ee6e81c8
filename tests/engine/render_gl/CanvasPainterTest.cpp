/*
 * Draws interface canvases with the real GL backend and checks the pixels that come out. A test
 * builds a tree of canvas, rectangles and images or labels in its own engine, then RenderFrame
 * draws that engine's scenes into the shared test window and reads the picture back. Positions are
 * in pixels with y running upwards from the bottom-left corner, and the reference resolution is
 * chosen so that layout units and screen pixels agree. Changes to components show up at the next
 * RenderFrame, so many tests draw once before a change and once after.
 */
#include "engine/platform/CanvasPainter.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ParticleLook.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/render_gl/GlTestWindow.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// Also the colour the tests expect wherever nothing has been painted.
const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class CanvasPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before anything else, since all tests of this fixture draw into a GL window.
        SKIP_WITHOUT_GL();
        scene = &engine.GetScenes().CreateScene("Interface");
    }

    GameObject& MakeCanvas(const char* name, int sortOrder = 0) {
        GameObject& object = scene->CreateGameObject(name);
        auto& canvas = object.AddComponent<engine::Canvas>();
        // One reference pixel is one screen pixel on the test window.
        canvas.SetReferenceResolution(Vec2(540.0f, 960.0f));
        canvas.SetSortOrder(sortOrder);
        return object;
    }

    // With the default size of 0 the rectangle fills the area between its anchors: (0, 0) to (1,
    // 0.5) is the lower half of the screen, 540 by 480. With both anchors on one point the size
    // alone gives its extent, in reference pixels.
    static GameObject& MakeRect(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                                Vec2 size = Vec2(0.0f)) {
        GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<engine::UiRect>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetSize(size);
        return object;
    }

    static engine::Image& AddImage(GameObject& object, Color color) {
        auto& image = object.AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    engine::RenderedImage RenderFrame() {
        auto& backend = test::GlTestWindow::Get().WindowBackend();
        // The backend belongs to the window that tests share, while scenes and settings come from
        // this test's engine. Reading must follow drawing, or the pixels would be those of an
        // earlier frame.
        backend.Render(engine.GetScenes(), engine.GetRenderSettings());
        return backend.ReadPixels();
    }

    // The margin covers rounding to stored colour levels; a half, for example, may come back as
    // 128 / 255 = 0.502.
    static bool Near(Color a, Color b) { return test::Distance(a, b) < 0.02f; }

    engine::Engine engine;
    engine::Scene* scene = nullptr;
};

TEST_F(CanvasPainterTest, ImagesFillTheirRectanglesOnScreen) {
    GameObject& canvas = MakeCanvas("Canvas");
    AddImage(MakeRect(canvas, "Bottom", Vec2(0.0f), Vec2(1.0f, 0.5f)), kRed);
    GameObject& corner = MakeRect(canvas, "Corner", Vec2(1.0f), Vec2(1.0f), Vec2(100.0f));
    // A pivot at its own top-right corner hangs the square inwards from the screen's corner, so it
    // covers x 440 to 540 and y 860 to 960. The samples at 445 and 435 lie on either side of its
    // left edge.
    corner.GetComponent<engine::UiRect>()->SetPivot(Vec2(1.0f));
    AddImage(corner, kGreen);

    const engine::RenderedImage image = RenderFrame();
    EXPECT_TRUE(Near(image.At(10, 10), kRed));
    EXPECT_TRUE(Near(image.At(530, 470), kRed));
    // The red half ends at y 480, between this sample and the one at 470.
    EXPECT_TRUE(Near(image.At(270, 500), kBlack));
    EXPECT_TRUE(Near(image.At(445, 865), kGreen));
    EXPECT_TRUE(Near(image.At(539, 959), kGreen));
    EXPECT_TRUE(Near(image.At(435, 950), kBlack));
}

TEST_F(CanvasPainterTest, HigherSortOrderIsPaintedOverWhateverTheCreationOrder) {
    // Created first but ordered higher, so painting in order of creation would leave red on top
    // and fail.
    GameObject& top = MakeCanvas("Top", 5);
    AddImage(MakeRect(top, "Green", Vec2(0.0f), Vec2(1.0f)), kGreen);
    GameObject& bottom = MakeCanvas("Bottom", 0);
    AddImage(MakeRect(bottom, "Red", Vec2(0.0f), Vec2(1.0f)), kRed);
    EXPECT_TRUE(Near(RenderFrame().At(270, 480), kGreen));

    // Now below the other canvas's 0. The order has to be looked at again for each frame, not
    // fixed when the canvas is made.
    top.GetComponent<engine::Canvas>()->SetSortOrder(-1);
    EXPECT_TRUE(Near(RenderFrame().At(270, 480), kRed));
}

TEST_F(CanvasPainterTest, ChildrenArePaintedOverTheirParents) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& panel = MakeRect(canvas, "Panel", Vec2(0.0f), Vec2(1.0f));
    AddImage(panel, kRed);
    // Covers x 135 to 405 and y 240 to 720, so the middle shows the child and the sample at (20,
    // 20) the parent.
    AddImage(MakeRect(panel, "Inner", Vec2(0.25f), Vec2(0.75f)), kGreen);
    const engine::RenderedImage image = RenderFrame();
    EXPECT_TRUE(Near(image.At(270, 480), kGreen));
    EXPECT_TRUE(Near(image.At(20, 20), kRed));
}

TEST_F(CanvasPainterTest, FadedHiddenAndPartlyFilledImages) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*change)(GameObject&, engine::Image&);
        Color left;
        Color right;
    };
    const Case cases[] = {
        {"shown", [](GameObject&, engine::Image&) {}, kRed, kRed},
        {"half filled", [](GameObject&, engine::Image& i) { i.SetFillAmount(0.5f); }, kRed, kBlack},
        {"object off", [](GameObject& o, engine::Image&) { o.SetActive(false); }, kBlack, kBlack},
        {"image off", [](GameObject&, engine::Image& i) { i.SetEnabled(false); }, kBlack, kBlack},
        {"group transparent",
         [](GameObject& o, engine::Image&) {
             // The group sits on the canvas, not on the image, so its alpha has to be passed down
             // to the child.
             o.GetParent()->AddComponent<engine::FadingGroup>().SetAlpha(0.0f);
         },
         kBlack, kBlack},
        {"group half faded",
         [](GameObject& o, engine::Image&) {
             // Half of red over the black background leaves a red of 0.5.
             o.GetParent()->AddComponent<engine::FadingGroup>().SetAlpha(0.5f);
         },
         Color{0.5f, 0.0f, 0.0f, 1.0f}, Color{0.5f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& object = MakeRect(canvas, "Image", Vec2(0.0f), Vec2(1.0f));
        c.change(object, AddImage(object, kRed));
        const engine::RenderedImage image = RenderFrame();
        // The samples lie either side of the middle at x 270, where a half-filled image ends.
        EXPECT_TRUE(Near(image.At(100, 480), c.left));
        EXPECT_TRUE(Near(image.At(440, 480), c.right));
        // The next case builds its own canvas, and this image would otherwise still show through
        // where that case expects black.
        canvas.Destroy();
    }
}

TEST_F(CanvasPainterTest, ReferencePixelsScaleWithTheScreenHeight) {
    GameObject& canvas = MakeCanvas("Canvas");
    // Twice the window's height: every reference pixel is half a screen pixel.
    canvas.GetComponent<engine::Canvas>()->SetReferenceResolution(Vec2(1080.0f, 1920.0f));
    // Drawn at 960 / 1920 of its size, the 200 units become 100 pixels from the corner, so 98 is
    // inside and 102 outside in both directions.
    GameObject& box = MakeRect(canvas, "Box", Vec2(0.0f), Vec2(0.0f), Vec2(200.0f));
    box.GetComponent<engine::UiRect>()->SetPivot(Vec2(0.0f));
    AddImage(box, kRed);
    const engine::RenderedImage image = RenderFrame();
    EXPECT_TRUE(Near(image.At(98, 98), kRed));
    EXPECT_TRUE(Near(image.At(102, 50), kBlack));
    EXPECT_TRUE(Near(image.At(50, 102), kBlack));
}

TEST_F(CanvasPainterTest, LabelsDrawTheirTextAtTheirAlignment) {
    // The high threshold leaves out the half-covered pixels at the edges of a glyph.
    auto isWhite = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    struct Case {
        engine::TextAlignment alignment;
        // The area in which the glyph must lie, from its bottom-left to its top-right corner, so
        // the top of the screen has the large y values.
        int x0, y0, x1, y1;
    };
    // The label fills the screen; each alignment puts the "÷" in a different part of it.
    const Case cases[] = {
        {engine::TextAlignment::TopLeft, 0, 860, 100, 960},
        {engine::TextAlignment::Center, 220, 430, 320, 530},
        {engine::TextAlignment::BottomRight, 440, 0, 540, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        GameObject& canvas = MakeCanvas("Canvas");
        auto& label = MakeRect(canvas, "Label", Vec2(0.0f), Vec2(1.0f)).AddComponent<engine::TextLabel>();
        label.SetText("÷");
        label.SetFontSize(80.0f);
        label.SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
        label.SetAlignment(c.alignment);
        const engine::RenderedImage image = RenderFrame();
        const int inside = test::CountPixels(image, c.x0, c.y0, c.x1, c.y1, isWhite);
        EXPECT_GT(inside, 200);
        // The count over the whole screen equals the count in the area, so no part of the glyph
        // lies elsewhere.
        EXPECT_EQ(test::CountPixels(image, 0, 0, 540, 960, isWhite), inside);
        canvas.Destroy();
    }
}

TEST_F(CanvasPainterTest, ASpriteDrawsItsPictureTintedAndAMissingOneItsRectangleWithOneWarning) {
    engine::LogCapture log;
    GameObject& canvas = MakeCanvas("Canvas");
    // The test picture is red on its left half and blue on its right.
    AddImage(MakeRect(canvas, "Picture", Vec2(0.0f, 0.5f), Vec2(1.0f)), kWhite).SetSpriteId("halves");
    // With no picture to show, the image falls back to a plain rectangle in its own colour. The
    // same goes for the "broken" one below.
    AddImage(MakeRect(canvas, "Missing", Vec2(0.0f), Vec2(0.5f, 0.5f)), kGreen)
        .SetSpriteId("no-such-picture");
    AddImage(MakeRect(canvas, "Broken", Vec2(0.5f, 0.0f), Vec2(1.0f, 0.5f)), kRed).SetSpriteId("broken");
    engine::RenderedImage image = RenderFrame();
    EXPECT_TRUE(Near(image.At(100, 700), kRed));
    EXPECT_TRUE(Near(image.At(440, 700), kBlue));
    EXPECT_TRUE(Near(image.At(100, 200), kGreen));
    EXPECT_TRUE(Near(image.At(440, 200), kRed));

    // Child 0 is the picture, as it was created first. The colour multiplies it, so a half grey
    // turns its red of 1 into 0.5.
    canvas.GetChild(0).GetComponent<engine::Image>()->SetColor(Color{0.5f, 0.5f, 0.5f, 1.0f});
    image = RenderFrame();
    EXPECT_TRUE(Near(image.At(100, 700), Color{0.5f, 0.0f, 0.0f, 1.0f}));
    // Two frames have been drawn by now, so a count of 1 shows that a failed picture isn't
    // reported again with each frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no-such-picture.svg"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "broken.svg"), 1);
}

TEST_F(CanvasPainterTest, PathsInSpriteIdsAreRefused) {
    engine::LogCapture log;
    GameObject& canvas = MakeCanvas("Canvas");
    // The id leads out of the folder and back to a picture name used above. It must be refused for
    // its form, which leaves the green rectangle and one warning.
    AddImage(MakeRect(canvas, "Escape", Vec2(0.0f), Vec2(1.0f)), kGreen).SetSpriteId("../icons/halves");
    EXPECT_TRUE(Near(RenderFrame().At(100, 480), kGreen));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not a plain picture name"), 1);
}

TEST_F(CanvasPainterTest, RotationTurnsAnElementAndItsChildrenAboutItsPivot) {
    GameObject& canvas = MakeCanvas("Canvas");
    // A tall bar in the middle, turned a quarter: it lies across the screen.
    GameObject& bar = MakeRect(canvas, "Bar", Vec2(0.5f), Vec2(0.5f), Vec2(60.0f, 400.0f));
    AddImage(bar, kRed);
    AddImage(MakeRect(bar, "Tip", Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(60.0f, 60.0f)), kGreen);
    engine::RenderedImage image = RenderFrame();
    // Upright, the bar covers x 240 to 300 and y 280 to 680. The tip is centred on its top edge
    // and begins at y 650, so this sample is still the bar's red.
    EXPECT_TRUE(Near(image.At(270, 640), kRed));
    EXPECT_TRUE(Near(image.At(100, 480), kBlack));

    // A positive angle about z turns anticlockwise on screen. Only the bar is turned; the tip has
    // to follow as its child.
    bar.GetTransform().SetLocalRotation(engine::math::FromEulerDegrees(engine::Vec3(0.0f, 0.0f, 90.0f)));
    image = RenderFrame();
    // The bar now covers x 70 to 470. The tip is centred on its left end at (70, 480) and covers x
    // 40 to 100, so this sample lies just past the tip and the one at 72 within it.
    EXPECT_TRUE(Near(image.At(100, 480), kRed));
    EXPECT_TRUE(Near(image.At(270, 640), kBlack));
    // The tip stood above the middle; turned anticlockwise it points left.
    EXPECT_TRUE(Near(image.At(72, 480), kGreen));
}

TEST_F(CanvasPainterTest, RoundedCornersAreCutAndAPressedButtonsFaceSinksOntoItsBase) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& button = MakeRect(canvas, "Button", Vec2(0.5f), Vec2(0.5f), Vec2(400.0f, 200.0f));
    AddImage(button, kGreen).SetCornerRadius(60.0f);
    auto& selectable = button.AddComponent<engine::Button>();
    // Anchored to the upper half of the button, so the face covers y 480 to 580 and leaves the
    // base showing from 380 to 480.
    GameObject& face = MakeRect(button, "Face", Vec2(0.0f, 0.5f), Vec2(1.0f));
    AddImage(face, kRed).SetCornerRadius(20.0f);
    engine::RenderedImage image = RenderFrame();
    // (70, 380) is the button's bottom-left corner; (82, 392) lies inside its square but outside the curve.
    EXPECT_TRUE(Near(image.At(82, 392), kBlack));
    // The curve is centred on (130, 440). The sample at (82, 392) is 48 * sqrt(2) = 67.9 from
    // there, beyond the radius of 60, while this one lies on the straight part of the bottom edge.
    EXPECT_TRUE(Near(image.At(270, 385), kGreen));
    EXPECT_TRUE(Near(image.At(270, 475), kGreen));
    EXPECT_TRUE(Near(image.At(270, 575), kRed));

    // Pressing moves the face without touching its rectangle's settings. Red must appear below 480
    // and vanish near the top at 575, where the base behind it comes into view.
    selectable.SetPressed(true);
    image = RenderFrame();
    EXPECT_TRUE(Near(image.At(270, 475), kRed)) << "the face sank";
    EXPECT_TRUE(Near(image.At(270, 385), kGreen)) << "the base stays";
    EXPECT_TRUE(Near(image.At(270, 575), kGreen));
}

TEST_F(CanvasPainterTest, AButtonThatCannotActIsDrawnGreyedAndFadedWithWhatLiesOnIt) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& button = MakeRect(canvas, "Button", Vec2(0.5f), Vec2(0.5f), Vec2(400.0f, 200.0f));
    AddImage(button, kGreen);
    auto& selectable = button.AddComponent<engine::Button>();
    GameObject& face = MakeRect(button, "Face", Vec2(0.0f, 0.5f), Vec2(1.0f));
    AddImage(face, kRed);
    engine::RenderedImage image = RenderFrame();
    // The picture has to be as authored to begin with, or the differences checked further down
    // would prove nothing.
    ASSERT_TRUE(Near(image.At(270, 575), kRed));
    ASSERT_TRUE(Near(image.At(270, 385), kGreen));

    selectable.SetInteractable(false);
    image = RenderFrame();
    // One sample on the face and one on the base: switching off the button has to change the child
    // along with the button's own image.
    for (const auto& [x, y, authored] : {std::tuple{270, 575, kRed}, std::tuple{270, 385, kGreen}}) {
        const Color shown = image.At(x, y);
        // Each authored colour has one channel at 1 and the other at 0, a lead of 1. Greyed and
        // faded it must fall below 0.4 but stay above 0.
        EXPECT_FALSE(Near(shown, authored)) << x << "," << y;
        // Towards grey: the authored channel loses its lead over the others, and it is darker on black.
        const float lead = authored.r > 0.5f ? shown.r - shown.g : shown.g - shown.r;
        EXPECT_GT(lead, 0.0f) << "still a hint of its colour";
        EXPECT_LT(lead, 0.4f) << "greyed";
    }
    selectable.SetInteractable(true);
    image = RenderFrame();
    EXPECT_TRUE(Near(image.At(270, 575), kRed)) << "back as authored once it can act";
}

TEST_F(CanvasPainterTest, TooLongCaptionsShrinkAndWrapInsideTheirBoxes) {
    // Counts paler pixels than the alignment test does, so thin strokes of shrunken text count
    // too, and would be noticed if they left the box.
    auto isWhite = [](Color c) { return c.r > 0.5f && c.g > 0.5f && c.b > 0.5f; };
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& box = MakeRect(canvas, "Box", Vec2(0.5f), Vec2(0.5f), Vec2(200.0f, 100.0f));
    auto& label = box.AddComponent<engine::TextLabel>();
    label.SetText("Conditions d'utilisation");
    label.SetFontSize(60.0f);
    label.SetColor(kWhite);
    const engine::RenderedImage image = RenderFrame();
    // The box of 200 by 100 is centred on (270, 480), which gives these corners. As many white
    // pixels on the whole screen as within it means that nothing spills over.
    const int inside = test::CountPixels(image, 170, 430, 370, 530, isWhite);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(test::CountPixels(image, 0, 0, 540, 960, isWhite), inside);
}

TEST_F(CanvasPainterTest, OutlinedTextKeepsADarkRimOnALightGround) {
    auto isDark = [](Color c) { return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f; };
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& ground = MakeRect(canvas, "Ground", Vec2(0.0f), Vec2(1.0f));
    AddImage(ground, kWhite);
    auto& label = MakeRect(ground, "Label", Vec2(0.0f), Vec2(1.0f)).AddComponent<engine::TextLabel>();
    label.SetText("STOP!");
    label.SetFontSize(120.0f);
    label.SetColor(kWhite);
    // White text on white leaves no dark pixel, so those counted after the outline is set can only
    // come from the outline.
    EXPECT_EQ(test::CountPixels(RenderFrame(), 0, 0, 540, 960, isDark), 0);
    label.SetOutline(kBlack, 0.08f);
    EXPECT_GT(test::CountPixels(RenderFrame(), 0, 0, 540, 960, isDark), 500);
}

TEST_F(CanvasPainterTest, InterfaceParticlesAreDrawnOnTheCanvasNotInTheWorld) {
    auto& assets = test::GlTestWindow::Get().Assets();
    // The assets belong to the shared window and outlive this test, so the look may already be
    // there when the test is repeated in one process.
    if (!assets.Has<engine::ParticleLook>("test-confetti")) {
        engine::ParticleLook look;
        look.count = 40;
        look.speeds = {150.0f, 250.0f};
        look.size = 30.0f;
        look.shrink = 0.0f;
        look.rise = 0.0f;
        look.fall = 0.0f;
        // White at both ends leaves the palette as the only source of red and green, the two
        // colours that are counted below.
        look.startColor = kWhite;
        look.endColor = kWhite;
        look.palette = {kRed, kGreen};
        assets.Register("test-confetti", std::make_shared<engine::ParticleLook>(look));
    }
    auto coloured = [](Color c) { return test::IsReddish(c) || test::IsGreenish(c); };
    GameObject& canvas = MakeCanvas("Canvas");
    auto& effect = MakeRect(canvas, "Celebration", Vec2(0.5f), Vec2(0.5f), Vec2(10.0f))
                       .AddComponent<engine::ParticleEffect>();
    effect.SetLookId("test-confetti");
    effect.SetInInterface(true);
    effect.SetDuration(1.0f);
    // A count of 0 before playing shows that the coloured pixels found later belong to the effect.
    EXPECT_EQ(test::CountPixels(RenderFrame(), 0, 0, 540, 960, coloured), 0) << "not playing";
    effect.Play();
    // Time is moved by hand to half of the one-second duration, so the sparks have spread but the
    // effect has not ended.
    effect.Advance(0.5f);
    const engine::RenderedImage image = RenderFrame();
    EXPECT_GT(test::CountPixels(image, 0, 0, 540, 960, test::IsReddish), 2000);
    EXPECT_GT(test::CountPixels(image, 0, 0, 540, 960, test::IsGreenish), 2000);
    // At up to 250 reference pixels a second, half a second carries a spark 125 from the middle at
    // y 480. Even with its size of 30 it stays above y 300.
    EXPECT_EQ(test::CountPixels(image, 0, 0, 540, 300, coloured), 0) << "the sparks fly about the middle";
}

}  // namespace

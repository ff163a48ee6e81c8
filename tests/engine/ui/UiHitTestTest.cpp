/*
 * Checks which interface element a point on the screen reaches and how a press and release turn
 * into a click. Most tests lay out buttons that overlap at the middle of the screen, change one
 * property and ask the hit test who is on top. The last ones drive a UiPointer, which takes a
 * press, a release or a whole tap and reports the element tapped. Find tells which object stopped
 * the point and which selectable, if there is one, would act on it.
 */
#include "engine/ui/UiHitTest.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiPointer.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EventRecorder.h"

namespace {

using engine::Button;
using engine::FadingGroup;
using engine::GameObject;
using engine::UiHitTest;
using engine::Vec2;
using engine::Vec3;

const Vec2 kScreen(1080.0f, 1920.0f);
const Vec2 kMiddle(540.0f, 960.0f);

class UiHitTestTest : public ::testing::Test, protected test::UiTestScene {
protected:
    // A full-screen window holding one big button over the middle of the screen.
    GameObject& MakeWindow(GameObject& canvas, const std::string& name) {
        // Anchors at opposite corners with a size of zero stretch the window over its whole
        // parent. It carries no image or label, so by itself it does not stop a tap; tests that
        // want a cover add an Image.
        GameObject& window = canvas.CreateChild(name);
        window.AddComponent<engine::UiRect>().SetAnchors(Vec2(0.0f), Vec2(1.0f));
        window.GetComponent<engine::UiRect>()->SetSize(Vec2(0.0f));
        window.AddComponent<FadingGroup>();
        return window;
    }
    Button& MakeButton(GameObject& parent, const std::string& name, Vec2 position = Vec2(0.0f)) {
        GameObject& object = MakeElement(parent, name, Vec2(0.5f), position, Vec2(400.0f, 200.0f));
        object.AddComponent<engine::Image>();
        return object.AddComponent<Button>();
    }
    // Null means that no button would act: either nothing was hit, or the tap was stopped by
    // something that can't act on it. Tests that need to tell these apart call Find.
    Button* Hit(Vec2 pointer = kMiddle) {
        return dynamic_cast<Button*>(UiHitTest::FindSelectable(scenes, pointer, kScreen));
    }
};

TEST_F(UiHitTestTest, FindsTheButtonUnderThePointerAndNothingElsewhere) {
    GameObject& canvas = MakeCanvas("Canvas");
    // 400 by 200 around the middle of the screen, so it spans 340..740 by 860..1060.
    Button& start = MakeButton(canvas, "Start");
    EXPECT_EQ(Hit(), &start);
    EXPECT_EQ(Hit(Vec2(10.0f, 10.0f)), nullptr);
    // Just inside the left edge, just outside the right one.
    EXPECT_EQ(Hit(Vec2(340.0f, 960.0f)), &start);
    EXPECT_EQ(Hit(Vec2(740.0f, 960.0f)), nullptr);
}

TEST_F(UiHitTestTest, OverlappingButtonsTheLaterInHierarchyWins) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& first = MakeButton(canvas, "First");
    // Shifted by 100 it spans 440..840, so both cover the middle at 540 while x = 400 belongs to
    // the first alone.
    Button& second = MakeButton(canvas, "Second", Vec2(100.0f, 0.0f));
    EXPECT_EQ(Hit(), &second);
    // Only the first one covers its left part.
    EXPECT_EQ(Hit(Vec2(400.0f, 960.0f)), &first);
    // Moving the second button to the front of the sibling list puts it underneath, as later
    // siblings lie on top.
    second.GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(Hit(), &first);
}

TEST_F(UiHitTestTest, AHigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
    GameObject& overlay = MakeCanvas("Overlay", 10);
    Button& overlayButton = MakeButton(overlay, "Settings");
    GameObject& game = MakeCanvas("Game", 0);
    MakeButton(game, "Start");
    EXPECT_EQ(Hit(), &overlayButton);
    // The overlay drops below the game canvas at 0, so the button called "Start" now covers it.
    overlay.GetComponent<engine::Canvas>()->SetSortOrder(-1);
    EXPECT_NE(Hit(), &overlayButton);
}

TEST_F(UiHitTestTest, FadingGroupsDecideWhetherTapsPassStopOrAct) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& below = MakeButton(canvas, "Below");
    GameObject& window = MakeWindow(canvas, "Window");
    Button& inWindow = MakeButton(window, "InWindow");
    auto& group = *window.GetComponent<FadingGroup>();

    struct Case {
        const char* name;
        float alpha;
        bool interactable;
        bool blocksInput;
        Button* expected;
    };
    const Case cases[] = {
        {"open window", 1.0f, true, true, &inWindow},
        {"closed window lets taps through", 0.0f, false, false, &below},
        {"passes input but interactable: still through", 1.0f, true, false, &below},
        {"blocks but not interactable: the tap is eaten", 1.0f, false, true, nullptr},
        {"transparent but blocking and interactable still acts", 0.0f, true, true, &inWindow},
    };
    // All three properties are set on each pass, so nothing carries over from the case before.
    // Blocking decides whether the tap stops at the window, interactable whether it then acts, and
    // alpha has no say in either.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        group.SetAlpha(c.alpha);
        group.SetInteractable(c.interactable);
        group.SetBlocksInput(c.blocksInput);
        EXPECT_EQ(Hit(), c.expected);
    }
}

TEST_F(UiHitTestTest, NestedGroupsMustAllAllowIt) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& outer = MakeWindow(canvas, "Outer");
    GameObject& inner = MakeWindow(outer, "Inner");
    Button& button = MakeButton(inner, "Button");
    EXPECT_EQ(Hit(), &button);

    // The inner group still allows input, but one group above that refuses is enough.
    outer.GetComponent<FadingGroup>()->SetInteractable(false);
    EXPECT_EQ(Hit(), nullptr);
    // A group that ignores its parents starts afresh.
    inner.GetComponent<FadingGroup>()->SetIgnoresParentGroups(true);
    EXPECT_EQ(Hit(), &button);
    // A disabled group counts for nothing.
    inner.GetComponent<FadingGroup>()->SetIgnoresParentGroups(false);
    outer.GetComponent<FadingGroup>()->SetEnabled(false);
    EXPECT_EQ(Hit(), &button);
}

TEST_F(UiHitTestTest, InactiveObjectsDisabledComponentsAndCanvasesAreSkipped) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& below = MakeButton(canvas, "Below");
    Button& above = MakeButton(canvas, "Above");
    ASSERT_EQ(Hit(), &above);

    above.GetGameObject().SetActive(false);
    EXPECT_EQ(Hit(), &below);
    above.GetGameObject().SetActive(true);

    // With the button and its image switched off the object no longer stops the tap.
    above.SetEnabled(false);
    // The image has to go too, since an enabled image stops taps by itself.
    above.GetGameObject().GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(Hit(), &below);

    canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(Hit(), nullptr);
}

TEST_F(UiHitTestTest, ANonInteractableButtonOnTopStopsTheTap) {
    GameObject& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Below");
    Button& above = MakeButton(canvas, "Above");
    above.SetInteractable(false);
    const engine::UiHit hit = UiHitTest::Find(scenes, kMiddle, kScreen);
    // The object is reported without a selectable: the tap ends here and does not fall through to
    // the button below.
    EXPECT_EQ(hit.object, &above.GetGameObject());
    EXPECT_EQ(hit.selectable, nullptr);
}

TEST_F(UiHitTestTest, ATapOnAButtonsChildImageReachesTheButtonButLabelsLetTapsThrough) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& button = MakeButton(canvas, "Shop");
    GameObject& icon =
        MakeElement(button.GetGameObject(), "Icon", Vec2(0.5f), Vec2(0.0f), Vec2(50.0f, 50.0f));
    icon.AddComponent<engine::Image>();
    // The icon is what was hit, and the selectable is then found on its parent. This is what lets
    // a button have pictures on it without dead spots.
    EXPECT_EQ(UiHitTest::Find(scenes, kMiddle, kScreen).object, &icon);
    EXPECT_EQ(Hit(), &button);

    // A full-screen label over the button does not hide it.
    GameObject& banner = MakeWindow(canvas, "Banner");
    banner.AddComponent<engine::TextLabel>().SetText("Level 1");
    EXPECT_EQ(Hit(), &button);
    // A full-screen image does.
    banner.AddComponent<engine::Image>();
    // Neither the banner nor the canvas above it has a selectable, so the tap stops there and does
    // nothing.
    EXPECT_EQ(Hit(), nullptr);
}

TEST_F(UiHitTestTest, AnElementScaledToNothingCannotBeTapped) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& below = MakeButton(canvas, "Below");
    Button& hidden = MakeButton(canvas, "HiddenUntilStage");
    // Still active and later in the hierarchy, so it would win at full size. At scale zero its
    // rectangle has no area and holds no point.
    hidden.GetTransform().SetLocalScale(Vec3(0.0f));
    EXPECT_EQ(Hit(), &below);
}

TEST_F(UiHitTestTest, PointerTapsOnlyWhenReleasedOverTheSameButton) {
    GameObject& canvas = MakeCanvas("Canvas");
    // Left spans 40..440 and Right 640..1040, so x = 240 and x = 840 are their centres.
    Button& left = MakeButton(canvas, "Left", Vec2(-300.0f, 0.0f));
    Button& right = MakeButton(canvas, "Right", Vec2(300.0f, 0.0f));
    test::EventRecorder<> leftClicks(left.OnClick());
    test::EventRecorder<> rightClicks(right.OnClick());
    engine::UiPointer pointer(scenes);

    pointer.Down(Vec2(240.0f, 960.0f), kScreen);
    EXPECT_TRUE(pointer.IsPressing());
    // Sliding from one button to another clicks neither: not the one pressed, and not the one
    // under the release.
    EXPECT_EQ(pointer.Up(Vec2(840.0f, 960.0f), kScreen), nullptr);
    EXPECT_EQ(leftClicks.Count(), 0u);
    EXPECT_EQ(rightClicks.Count(), 0u);

    EXPECT_EQ(pointer.Tap(Vec2(840.0f, 960.0f), kScreen), &right);
    EXPECT_EQ(rightClicks.Count(), 1u);
    // TapButton takes the button itself and works out the point to tap from the screen size.
    EXPECT_TRUE(pointer.TapButton(left, kScreen));
    EXPECT_EQ(leftClicks.Count(), 1u);
}

TEST_F(UiHitTestTest, TapButtonFailsWhenSomethingCoversIt) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& start = MakeButton(canvas, "Start");
    test::EventRecorder<> clicks(start.OnClick());
    GameObject& popUp = MakeWindow(canvas, "PopUp");
    popUp.AddComponent<engine::Image>();
    engine::UiPointer pointer(scenes);

    // The tap goes through the same hit test as a real one, so the image of the window on top
    // stops it. Once the group lets input through, the image no longer counts and the button is
    // reached.
    EXPECT_FALSE(pointer.TapButton(start, kScreen));
    EXPECT_EQ(clicks.Count(), 0u);
    popUp.GetComponent<FadingGroup>()->SetBlocksInput(false);
    EXPECT_TRUE(pointer.TapButton(start, kScreen));
    EXPECT_EQ(clicks.Count(), 1u);
}

TEST_F(UiHitTestTest, APressOnAButtonDestroyedBeforeReleaseTapsNothing) {
    GameObject& canvas = MakeCanvas("Canvas");
    Button& start = MakeButton(canvas, "Start");
    engine::UiPointer pointer(scenes);
    pointer.Down(kMiddle, kScreen);
    // The button goes away between press and release. The release must not reach it, and the
    // pointer has to end the press all the same, or it would stay stuck in the pressed state.
    start.GetGameObject().Destroy();
    EXPECT_EQ(pointer.Up(kMiddle, kScreen), nullptr);
    EXPECT_FALSE(pointer.IsPressing());
}

}  // namespace

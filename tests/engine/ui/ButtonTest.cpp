/*
 * Checks when Invoke on a button leads to a click and how nested FadingGroups add up to one
 * effect. The first test builds a window with a group and a button inside, changes one condition
 * per case and compares both the returned flag and the recorded clicks. The second puts two groups
 * above a leaf object and reads the sum through EffectOn, with no button or pointer involved.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/FadingGroup.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EventRecorder.h"

namespace {

using engine::Button;
using engine::FadingGroup;
using engine::GameObject;

class ButtonTest : public ::testing::Test, protected test::UiTestScene {};

TEST_F(ButtonTest, InvokeClicksOnlyWhenEverythingAllowsIt) {
    struct Case {
        const char* name;
        void (*prepare)(GameObject& window, Button& button);
        bool clicks;
    };
    // Transparency is the odd one out: a group at alpha 0 still lets the button click, while each
    // of the other changes stops it.
    const Case cases[] = {
        {"allowed", [](GameObject&, Button&) {}, true},
        {"button not interactable", [](GameObject&, Button& b) { b.SetInteractable(false); }, false},
        {"group above not interactable",
         [](GameObject& w, Button&) { w.GetComponent<FadingGroup>()->SetInteractable(false); }, false},
        {"group above transparent",
         [](GameObject& w, Button&) { w.GetComponent<FadingGroup>()->SetAlpha(0.0f); }, true},
        {"object switched off", [](GameObject&, Button& b) { b.GetGameObject().SetActive(false); }, false},
        {"window switched off", [](GameObject& w, Button&) { w.SetActive(false); }, false},
        {"component disabled", [](GameObject&, Button& b) { b.SetEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& window = canvas.CreateChild("Window");
        window.AddComponent<FadingGroup>();
        Button& button = window.CreateChild("Continue").AddComponent<Button>();
        test::EventRecorder<> clicks(button.OnClick());
        c.prepare(window, button);

        EXPECT_EQ(button.Invoke(), c.clicks);
        EXPECT_EQ(clicks.Count(), c.clicks ? 1u : 0u);
    }
}

TEST_F(ButtonTest, GroupEffectsMultiplyAlphaAndAndTheFlags) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& outer = canvas.CreateChild("Outer");
    auto& outerGroup = outer.AddComponent<FadingGroup>();
    GameObject& inner = outer.CreateChild("Inner");
    auto& innerGroup = inner.AddComponent<FadingGroup>();
    GameObject& leaf = inner.CreateChild("Leaf");

    outerGroup.SetAlpha(0.5f);
    innerGroup.SetAlpha(0.5f);
    innerGroup.SetBlocksInput(false);
    FadingGroup::Effect effect = FadingGroup::EffectOn(leaf);
    // 0.5 from the outer group times 0.5 from the inner one. A single group that lets input
    // through is enough to clear blocksInput.
    EXPECT_FLOAT_EQ(effect.alpha, 0.25f);
    EXPECT_TRUE(effect.interactable);
    EXPECT_FALSE(effect.blocksInput);

    outerGroup.SetInteractable(false);
    EXPECT_FALSE(FadingGroup::EffectOn(leaf).interactable);
    // The inner group now cuts off what lies above it, so the outer 0.5 and the outer cleared flag
    // both drop out.
    innerGroup.SetIgnoresParentGroups(true);
    effect = FadingGroup::EffectOn(leaf);
    EXPECT_FLOAT_EQ(effect.alpha, 0.5f);
    EXPECT_TRUE(effect.interactable);

    // Alpha is clamped to 1 when set.
    outerGroup.SetAlpha(7.0f);
    EXPECT_FLOAT_EQ(outerGroup.Alpha(), 1.0f);
}

}  // namespace

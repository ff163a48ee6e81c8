/*
 * Checks that a finished stage picks the icon's sprite by its outcome and switches a separate
 * shine image on for a win and off for a loss. Sprite ids and the optional shine are set before
 * injection, then the fake service raises the results.
 */
#include "game/ui/StageResultIconView.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

using StageResultIconViewTest = test::UiTestScene;

TEST_F(StageResultIconViewTest, AWinShowsTheCrownOnItsShineAndALossTheSkullWithout) {
    engine::GameObject& shineObject = Make("Shine");
    auto& shine = shineObject.AddComponent<engine::Image>();
    engine::GameObject& object = Make("ResultIcon");
    auto& icon = object.AddComponent<engine::Image>();
    auto& view = object.AddComponent<game::StageResultIconView>();
    view.successSpriteId = "crown";
    view.failureSpriteId = "skull";
    view.shine = &shine;
    Injected(view);

    // The loss goes first, so the win afterwards has to switch the shine back on as well as
    // replace the sprite.
    stages.FinishStageFailure(0.0f);
    EXPECT_EQ(icon.SpriteId(), "skull");
    EXPECT_FALSE(shine.IsEnabled());
    stages.FinishStageSuccess(0.0f);
    EXPECT_EQ(icon.SpriteId(), "crown");
    EXPECT_TRUE(shine.IsEnabled());
}

TEST_F(StageResultIconViewTest, WithoutAShineOnlyThePictureChanges) {
    engine::GameObject& object = Make("ResultIcon");
    auto& icon = object.AddComponent<engine::Image>();
    auto& view = object.AddComponent<game::StageResultIconView>();
    view.successSpriteId = "crown";
    view.failureSpriteId = "skull";
    Injected(view);
    // No shine was assigned, so the view has to handle the result without touching one.
    stages.FinishStageSuccess(0.0f);
    EXPECT_EQ(icon.SpriteId(), "crown");
}

}  // namespace

/*
 * Drives three views of the traffic light by raising the light's events by hand and reading back
 * what they leave on their object: a label's text, a transform's scale or an image's colour. Each
 * test adds the label or image first, then the view, and passes the view through Injected before
 * raising events. Text, colour and the counting flag are checked straight after an event, with no
 * frame between. Scale is animated, so frames are run before its changes are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/CurrentLightTextView.h"
#include "game/ui/LightCountdownTextView.h"
#include "game/ui/LightWarningView.h"
#include "tests/game/ui/UiTestScene.h"

namespace {

using LightIndicatorsTest = test::UiTestScene;

constexpr float kEps = 1e-4f;

TEST_F(LightIndicatorsTest, CurrentLightNamesGreenBeforeAnyEventThenFollowsTheLight) {
    engine::GameObject& object = Make("LightName");
    auto& label = object.AddComponent<engine::TextLabel>();
    Injected(object.AddComponent<game::CurrentLightTextView>());
    EXPECT_EQ(label.Text(), "Green light");
    Frames(2);
    EXPECT_EQ(object.GetTransform().LocalScale(), engine::Vec3(1.0f)) << "shown without a punch";

    // The text must change within Raise itself; the punch shows only once frames have run, and a
    // second is enough for it to settle back to 1.
    light.triggerRed.Raise();
    EXPECT_EQ(label.Text(), "Red light");
    Frames(2);
    EXPECT_NE(object.GetTransform().LocalScale(), engine::Vec3(1.0f)) << "punched";
    Seconds(1.0f);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.0f, kEps);

    light.endRed.Raise();
    EXPECT_EQ(label.Text(), "Green light");
}

TEST_F(LightIndicatorsTest, CurrentLightSpeaksTheLanguageAndFollowsItsChanges) {
    // The table is filled before the view is injected, so its very first text already comes from
    // it.
    translation.texts = {{"GREEN_LIGHT", "Grünes Licht"}, {"RED_LIGHT", "Rotes Licht"}};
    engine::GameObject& object = Make("LightName");
    auto& label = object.AddComponent<engine::TextLabel>();
    Injected(object.AddComponent<game::CurrentLightTextView>());
    EXPECT_EQ(label.Text(), "Grünes Licht");
    light.triggerRed.Raise();
    EXPECT_EQ(label.Text(), "Rotes Licht");
    // No light event accompanies the language change, so the view has to remember that the light
    // is red to pick the right text.
    translation.ChangeTexts({{"GREEN_LIGHT", "Feu vert"}, {"RED_LIGHT", "Feu rouge"}}, "fr-fr");
    EXPECT_EQ(label.Text(), "Feu rouge") << "the light stays red in the new language";
    // A table without the codes leaves the English names.
    translation.ChangeTexts({}, "xx-xx");
    EXPECT_EQ(label.Text(), "Red light");
}

class CountdownFixture : public test::UiTestScene {
protected:
    void SetUp() override {
        // The base scene is set up before Make and Injected are used on it.
        UiTestScene::SetUp();
        engine::GameObject& object = Make("Countdown");
        label = &object.AddComponent<engine::TextLabel>();
        view = &Injected(object.AddComponent<game::LightCountdownTextView>());
        transform = &object.GetTransform();
    }
    /// Runs `frames` frames and keeps every text shown.
    void Watch(int frames) {
        // Samples after each frame and keeps a text only when it differs from the last one kept,
        // so "3" held for 30 frames is one entry, while a text that came back later would be
        // listed again.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (seen.empty() || seen.back() != label->Text())
                seen.push_back(label->Text());
        }
    }
    engine::TextLabel* label = nullptr;
    game::LightCountdownTextView* view = nullptr;
    engine::Transform* transform = nullptr;
    std::vector<std::string> seen;
};

TEST_F(CountdownFixture, HiddenUntilTheWarningThenShowsEachDigitTheLightTellsAndShrinksAtZero) {
    EXPECT_EQ(transform->LocalScale(), engine::Vec3(0.0f));
    light.digit.Raise(3);
    EXPECT_EQ(label->Text(), "3");
    EXPECT_TRUE(view->IsCountingDown());
    Watch(30);  // half a second
    EXPECT_GT(transform->LocalScale().x, 0.95f) << "grown in over half a second";
    light.digit.Raise(2);
    EXPECT_EQ(label->Text(), "2");
    Watch(30);
    light.digit.Raise(1);
    EXPECT_EQ(label->Text(), "1");
    Watch(30);
    EXPECT_NEAR(transform->LocalScale().x, 1.0f, 1e-3f) << "each punch springs back to full size";
    // Counting ends at once, while the shrink still needs frames; the label keeps "1" meanwhile.
    // The 31st frame goes one past the half second, since the scale is compared with exactly zero.
    light.digit.Raise(0);
    EXPECT_FALSE(view->IsCountingDown());
    Watch(31);
    EXPECT_EQ(transform->LocalScale(), engine::Vec3(0.0f));
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"})) << "0 is never shown";
}

TEST_F(CountdownFixture, ARestartDuringTheShrinkGrowsItBackToFullSize) {
    light.digit.Raise(3);
    Watch(30);
    light.digit.Raise(0);
    Watch(15);  // half-way through the shrink
    // Proves the shrink is under way; otherwise the restart below would interrupt nothing.
    ASSERT_LT(transform->LocalScale().x, 1.0f);
    light.digit.Raise(3);
    EXPECT_TRUE(view->IsCountingDown());
    Watch(31);
    EXPECT_GT(transform->LocalScale().x, 0.95f);
    EXPECT_EQ(label->Text(), "3");
}

// The step raised and the alpha expected for a view whose own alpha is 0.8: step 0.5 gives 0.5 *
// 0.8 = 0.4.
struct BlinkCase {
    float step;
    float alpha;
};

class WarningBlink : public test::UiTestScene, public testing::WithParamInterface<BlinkCase> {};

TEST_P(WarningBlink, AlphaFollowsTheClampedStep) {
    engine::GameObject& object = Make("Warning");
    auto& image = object.AddComponent<engine::Image>();
    auto& view = object.AddComponent<game::LightWarningView>();
    // An alpha below 1 tells scaling from overwriting: a view that wrote the step itself would
    // give 0.5, not 0.4.
    view.color = engine::Color{1.0f, 0.5f, 0.0f, 0.8f};
    Injected(view);
    light.blink.Raise(GetParam().step);
    const engine::Color c = image.GetColor();
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_NEAR(c.a, GetParam().alpha, kEps);
}

// Steps 2 and -1 lie outside 0 to 1 and must give the same alpha as 1 and 0.
INSTANTIATE_TEST_SUITE_P(Steps, WarningBlink,
                         testing::Values(BlinkCase{0.0f, 0.0f}, BlinkCase{0.5f, 0.4f}, BlinkCase{1.0f, 0.8f},
                                         BlinkCase{2.0f, 0.8f}, BlinkCase{-1.0f, 0.0f}));

TEST_F(LightIndicatorsTest, WarningKeepsItsAuthoredColourUntilTheFirstBlinkAndClearsAtStop) {
    engine::GameObject& object = Make("Warning");
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(engine::Color{0.2f, 0.2f, 0.2f, 1.0f});
    Injected(object.AddComponent<game::LightWarningView>());
    Frames(3);
    EXPECT_FLOAT_EQ(image.GetColor().r, 0.2f);
    light.blink.Raise(1.0f);
    EXPECT_FLOAT_EQ(image.GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    // Red light clears the alpha alone; the red channel keeps the blink's value.
    light.triggerRed.Raise();
    EXPECT_FLOAT_EQ(image.GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
}

}  // namespace

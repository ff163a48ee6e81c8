/*
 * Checks when a text input accepts typing and when it reports a change. The fixture places one
 * input in the middle of the screen and records its change events. Text arrives either through the
 * setters, which need no focus, or through TypeText and Backspace, which the tests use after
 * focusing the input by a tap or by SetFocused.
 */
#include "engine/ui/TextInput.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/FadingGroup.h"
#include "engine/ui/UiPointer.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EventRecorder.h"

namespace {

using engine::TextInput;
using engine::Vec2;

class TextInputTest : public ::testing::Test, protected test::UiTestScene {
protected:
    // Members are initialised in the order they are declared, after the base that owns the scene.
    // Each of these uses the one before it, so the order must stay.
    engine::GameObject& canvas = MakeCanvas("Canvas");
    engine::GameObject& row = MakeElement(canvas, "Row", Vec2(0.5f), Vec2(0.0f), Vec2(400.0f, 80.0f));
    TextInput& input = row.AddComponent<TextInput>();
    test::EventRecorder<const std::string&> changes{input.OnValueChanged()};
};

TEST_F(TextInputTest, SetTextNotifiesOnRealChangesAndWithoutNotifyNever) {
    input.SetTextWithoutNotify("5");
    EXPECT_EQ(input.Text(), "5");
    EXPECT_EQ(changes.Count(), 0u);

    input.SetText("5");
    EXPECT_EQ(changes.Count(), 0u);
    input.SetText("7.5");
    ASSERT_EQ(changes.Count(), 1u);
    EXPECT_EQ(std::get<0>(changes.Last()), "7.5");
}

TEST_F(TextInputTest, TypingAndBackspaceNotifyEveryKeystrokeWhileFocused) {
    input.TypeText("1");
    EXPECT_EQ(changes.Count(), 0u) << "not focused yet";

    engine::UiPointer pointer(scenes);
    ASSERT_EQ(pointer.Tap(Vec2(540.0f, 960.0f), Vec2(1080.0f, 1920.0f)), &input);
    ASSERT_TRUE(input.IsFocused());

    input.TypeText("1");
    input.TypeText("2");
    input.Backspace();
    // Backspace must take away both bytes at once, or half a character would be left in the text.
    input.TypeText("\xC3\xB7");  // ÷, two bytes
    input.Backspace();
    ASSERT_EQ(changes.Count(), 5u);
    const char* expected[] = {"1", "12", "1", "1\xC3\xB7", "1"};
    for (std::size_t i = 0; i < changes.Count(); ++i)
        EXPECT_EQ(std::get<0>(changes.Calls()[i]), expected[i]);

    input.Backspace();
    input.Backspace();  // empty: nothing to remove, no notification
    EXPECT_EQ(input.Text(), "");
    EXPECT_EQ(changes.Count(), 6u);
}

TEST_F(TextInputTest, NoTypingWhenNotInteractableOrOverTheLimit) {
    input.SetFocused(true);
    row.AddComponent<engine::FadingGroup>().SetInteractable(false);
    input.TypeText("9");
    EXPECT_EQ(changes.Count(), 0u);
    // Typing works again without another SetFocused call.
    row.GetComponent<engine::FadingGroup>()->SetInteractable(true);

    input.SetCharacterLimit(3);
    // The limit counts characters, not bytes: "ab÷" is three characters in four bytes. The part
    // that fits is kept, with one notification for the whole call.
    input.TypeText("ab\xC3\xB7xyz");
    EXPECT_EQ(input.Text(), "ab\xC3\xB7");
    EXPECT_EQ(changes.Count(), 1u);
    input.TypeText("q");
    EXPECT_EQ(changes.Count(), 1u);
}

}  // namespace

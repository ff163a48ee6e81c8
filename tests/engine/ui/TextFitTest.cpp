/*
 * Checks text fitting and wrapping with a simple measuring function, so expected sizes follow from
 * counting characters. The measure is in line heights: multiplied by the fitted font size it gives
 * the drawn size, which is compared with the box. Wrap limits use the same unit, so 3.0 holds six
 * characters.
 */
#include "engine/ui/TextFit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::FitText;
using engine::Vec2;

// Every character half a line height wide, every line one line height tall: sizes are easy to check.
Vec2 Monospace(std::string_view text) {
    float widest = 0.0f;
    float lines = 1.0f;
    float width = 0.0f;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            width = 0.0f;
            continue;
        }
        // Counts bytes, so a soft hyphen, two bytes in UTF-8, would add 1.0 if it were measured
        // along with the text.
        width += 0.5f;
        widest = std::max(widest, width);
    }
    return Vec2(widest, lines);
}

// Settings is 4 line heights wide, so a 200 box gives 200 / 4 = 50. Privacy policy is 7 wide and
// would need about 28.6, below its minimum of 40, so it wraps and is drawn at that minimum.
TEST(TextFitTest, TextShrinksToItsBoxThenWrapsThenShrinksFurtherButNeverLeavesIt) {
    struct Case {
        const char* what;
        const char* text;
        Vec2 box;
        float fontSize;
        float minFontSize;
        const char* lines;
        float size;
    };
    const Case cases[] = {
        {"fits as it is", "Start", {300, 100}, 40, 24, "Start", 40},
        {"a little wide: shrinks on one line", "Settings", {200, 100}, 60, 30, "Settings", 50},
        {"too tall for its box: shrinks", "Go", {300, 30}, 60, 20, "Go", 30},
        {"below the minimum: wraps at the space",
         "Privacy policy",
         {200, 100},
         60,
         40,
         "Privacy\npolicy",
         40},
        {"wrapped lines too tall: shrink below the minimum",
         "Conditions d'utilisation",
         {260, 60},
         60,
         40,
         "Conditions\nd'utilisation",
         60.0f / 2},
        {"one long word cannot wrap: shrinks on one line",
         "Nutzungsbedingungen",
         {190, 100},
         60,
         40,
         "Nutzungsbedingungen",
         20},
        {"a soft hyphen lets the long word wrap there, with a hyphen",
         "Nutzungs\xC2\xAD"
         "bedingungen",
         {190, 100},
         60,
         40,
         "Nutzungs-\nbedingungen",
         190.0f / 5.5f},
        {"a soft hyphen where the word does not wrap is not drawn",
         "Nutzungs\xC2\xAD"
         "bedingungen",
         {1000, 100},
         60,
         40,
         "Nutzungsbedingungen",
         60},
        {"authored line breaks are kept", "Tap\nto play", {400, 200}, 60, 30, "Tap\nto play", 60},
        {"an empty box keeps the text as it is", "Close", {0, 0}, 60, 30, "Close", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::FittedText fitted = FitText(c.text, c.box, c.fontSize, c.minFontSize, Monospace);
        EXPECT_EQ(fitted.text, c.lines);
        EXPECT_NEAR(fitted.fontSize, c.size, 0.5f);
        // The empty box is left out because its text keeps size 60 and cannot fit into nothing.
        if (c.box.x > 0.0f) {
            const Vec2 drawn = Monospace(fitted.text) * fitted.fontSize;
            EXPECT_LE(drawn.x, c.box.x + 0.01f);
            EXPECT_LE(drawn.y, c.box.y + 0.01f);
        }
    }
}

// With a limit of 3.0, "a bb" is 2.0 wide, but adding "ccc" would make 4.0. A single word wider
// than the limit stays whole, and a double space becomes one.
TEST(TextFitTest, WrappingBreaksOnlyAtSpacesAndNeverLeavesAWordBehind) {
    EXPECT_EQ(engine::WrapText("a bb ccc dddd", 3.0f, Monospace), "a bb\nccc\ndddd");
    EXPECT_EQ(engine::WrapText("unbreakable", 1.0f, Monospace), "unbreakable");
    EXPECT_EQ(engine::WrapText("two  spaces", 100.0f, Monospace), "two spaces");
}

// In the first case "abcd" is exactly 2.0 and fits, so the word stays whole. In the second it
// exceeds 1.5 and breaks at the soft hyphen, which is then drawn as a plain one.
TEST(TextFitTest, AWordBreaksAtItsSoftHyphensOnlyWhereItMustAndDropsTheRest) {
    EXPECT_EQ(engine::WrapText("ab\xC2\xAD"
                               "cd ef",
                               2.0f, Monospace),
              "abcd\nef");
    EXPECT_EQ(engine::WrapText("ab\xC2\xAD"
                               "cd",
                               1.5f, Monospace),
              "ab-\ncd");
    EXPECT_EQ(engine::WrapText("x ab\xC2\xAD"
                               "cd\xC2\xAD"
                               "ef",
                               2.0f, Monospace),
              "x ab-\ncdef");
}

}  // namespace

/*
 * Checks the conversion of numbers to text and back; the parsers return an error text, where empty
 * means success, and a refused text must leave their second argument unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/data/TextForm.h"

namespace {

TEST(TextFormTest, FloatsUseTheShortestTextThatReadsBack) {
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            -0.17f,
                            363.0f,
                            1e-7f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min()};
    for (const float value : values) {
        const std::string text = engine::text::FormatFloat(value);
        float back = 0.0f;
        ASSERT_TRUE(engine::text::FromText(text, back).empty()) << text;
        EXPECT_EQ(back, value) << text;
    }
    EXPECT_EQ(engine::text::FormatFloat(0.1f), "0.1");
    // A whole float has no decimal point here, unlike the 363.0 in written JSON.
    EXPECT_EQ(engine::text::FormatFloat(5.0f), "5");
}

TEST(TextFormTest, IntegersAcceptASignAndSurroundingSpaceOnly) {
    std::int64_t value = 0;
    EXPECT_TRUE(engine::text::ParseInt64(" +7\t", value).empty());
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(engine::text::ParseInt64("-0", value).empty());
    EXPECT_EQ(value, 0);
    // The last entry is one above the largest std::int64_t. Resetting to 99 before each call makes
    // a stray write visible.
    for (const char* bad : {"", " ", "+", "++1", "+-1", "1 2", "0x10", "1e3", "9223372036854775808"}) {
        value = 99;
        EXPECT_FALSE(engine::text::ParseInt64(bad, value).empty()) << bad;
        EXPECT_EQ(value, 99) << bad;
    }
}

TEST(TextFormTest, NumbersRejectNonFiniteAndPartialText) {
    double value = 1.0;
    // 1e999 is well formed but beyond the range of a double, so it is refused like the rest.
    for (const char* bad : {"inf", "-inf", "nan", "1.5.2", "1,5", "e5", "1e999"}) {
        EXPECT_FALSE(engine::text::ParseDouble(bad, value).empty()) << bad;
        EXPECT_EQ(value, 1.0) << bad;
    }
}

}  // namespace

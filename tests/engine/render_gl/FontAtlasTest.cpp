/*
 * Bakes glyph atlases from real fonts and checks text decoding, layout, texture coordinates and
 * failure handling. Text goes from UTF-8 bytes to code points, then to quads whose coordinates
 * point into a bitmap with one byte per texel. Fixture tests share one atlas covering several
 * scripts, and tests that need other ranges or change an atlas load their own. Loading tests
 * compare the returned pointer with the errors logged.
 */
#include "engine/render/gl/FontAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::FontAtlas;
using engine::GlyphRange;

// Latin-1 holds the gate signs; the rest are other scripts a translation may need.
constexpr GlyphRange kRanges[] = {FontAtlas::kAsciiRange, {0xA0, 0x60}, {0x400, 0x100}, {0x2026, 1}};

class FontAtlasTest : public ::testing::Test {
protected:
    // The atlas is baked once for the whole suite. The static pointer owns it after release, and
    // TearDownTestSuite deletes it; it stays null if the font can't be loaded.
    static void SetUpTestSuite() { font = FontAtlas::Load(FontAtlas::kDefaultFontPath, kRanges).release(); }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    void SetUp() override {
        if (!font)
            GTEST_SKIP() << "The DejaVu Sans font is not installed (fonts-dejavu-core).";
    }
    static FontAtlas* font;
};
FontAtlas* FontAtlasTest::font = nullptr;

TEST(FontAtlasDecodeTest, Utf8DecodesAndMalformedBytesBecomeReplacements) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    // A sequence that is cut short gives one replacement for each byte: E2 82 lacks its third byte
    // and yields two. A byte that can't continue a sequence is kept, so C3 followed by a bracket
    // gives a replacement and then the bracket.
    const Case cases[] = {
        {"x3", {U'x', U'3'}},           {"÷3", {0xF7, U'3'}},      {"€", {0x20AC}},
        {"Жук", {0x416, 0x443, 0x43A}}, {"\xC3", {0xFFFD}},        {"a\xE2\x82", {U'a', 0xFFFD, 0xFFFD}},
        {"\xFF!", {0xFFFD, U'!'}},      {"\xC3(", {0xFFFD, U'('}}, {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FontAtlas::DecodeUtf8(c.text), c.expected);
    }
}

TEST_F(FontAtlasTest, GateSignsAndOtherScriptsHaveGlyphs) {
    // A range is a first code point and a count: 0xA0 with 0x60 ends at 0xFF and so covers ÷, ×
    // and é, while 0x400 with 0x100 covers Ж.
    for (char32_t cp : {U'÷', U'×', U'+', U'-', U'0', U'9', U'Ж', U'é', U'…'})
        EXPECT_TRUE(font->HasGlyph(cp)) << static_cast<unsigned>(cp);
    EXPECT_FALSE(font->HasGlyph(0x4E00));
}

TEST_F(FontAtlasTest, LayoutIsCentredOnZeroAndOneLineTall) {
    const engine::TextLayout layout = font->Layout("÷3");
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // Equal distances on both sides of zero mean the text is centred across.
    EXPECT_NEAR(layout.min.x, -layout.max.x, 1e-4f);
    EXPECT_NEAR(layout.Size().y, 1.0f, 0.2f);
    EXPECT_LT(layout.glyphs[0].max.x, layout.glyphs[1].max.x);
    for (const engine::GlyphQuad& g : layout.glyphs) {
        EXPECT_LT(g.uvMin.x, g.uvMax.x);
        EXPECT_GE(g.uvMin.x, 0.0f);
        EXPECT_LE(g.uvMax.x, 1.0f);
    }
}

TEST_F(FontAtlasTest, LinesStackDownwardsAndSpacesTakeRoomWithoutGlyphs) {
    const engine::TextLayout one = font->Layout("+10");
    const engine::TextLayout two = font->Layout("+10\n+10");
    EXPECT_EQ(two.glyphs.size(), 2 * one.glyphs.size());
    // A line break adds exactly one unit of height and no quad of its own.
    EXPECT_NEAR(two.Size().y, one.Size().y + 1.0f, 1e-4f);
    // The top edge stays where it was, so the second line goes below the first and the block is
    // not centred again in height.
    EXPECT_NEAR(two.max.y, one.max.y, 1e-4f);

    const engine::TextLayout spaced = font->Layout("1 1");
    EXPECT_EQ(spaced.glyphs.size(), 2u);
    EXPECT_GT(spaced.Size().x, font->Layout("11").Size().x);
}

TEST_F(FontAtlasTest, CharactersOutsideTheAtlasShowAsQuestionMarks) {
    // These three bytes are U+4E00, a valid character that none of the baked ranges holds. It
    // gives one question mark, not one for each byte.
    const engine::TextLayout unknown = font->Layout("\xE4\xB8\x80");
    const engine::TextLayout question = font->Layout("?");
    ASSERT_EQ(unknown.glyphs.size(), 1u);
    EXPECT_EQ(unknown.glyphs[0].uvMin, question.glyphs[0].uvMin);
}

TEST_F(FontAtlasTest, WhiteTexelIsFullyCovered) {
    const engine::Vec2 uv = font->WhiteUv();
    // Scaling by the atlas size and cutting off the fraction gives the texel that the coordinate
    // falls in.
    const int x = static_cast<int>(uv.x * font->Width());
    const int y = static_cast<int>(uv.y * font->Height());
    EXPECT_EQ(font->Bitmap()[static_cast<std::size_t>(y) * font->Width() + x], 255);
}

TEST_F(FontAtlasTest, OnlyTheRangesAskedForAreBaked) {
    // Without arguments only the ASCII range is baked, so ÷ is missing here although the same font
    // has it.
    const auto ascii = FontAtlas::Load();
    ASSERT_NE(ascii, nullptr);
    EXPECT_TRUE(ascii->HasGlyph(U'+'));
    EXPECT_FALSE(ascii->HasGlyph(U'÷'));
    EXPECT_FALSE(ascii->HasGlyph(U'Ж'));
    // Outside what was asked, a sign reads as the question mark.
    EXPECT_EQ(ascii->Layout("÷").glyphs[0].uvMin, ascii->Layout("?").glyphs[0].uvMin);

    engine::LogCapture capture;
    // The second range has a count of zero and the third starts just past 0x10FFFF, the last
    // Unicode code point. Both are skipped with a warning, and the first is still baked.
    const GlyphRange withEmpty[] = {{0xF7, 1}, {0x41, 0}, {0x110000, 5}};
    const auto division = FontAtlas::Load(FontAtlas::kDefaultFontPath, withEmpty);
    ASSERT_NE(division, nullptr);
    EXPECT_TRUE(division->HasGlyph(U'÷'));
    EXPECT_FALSE(division->HasGlyph(U'A'));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "is empty; skipped"), 2);
}

TEST(FontAtlasLoadTest, MissingOrBrokenFontIsReportedAndGivesNone) {
    engine::LogCapture capture;
    EXPECT_EQ(FontAtlas::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "/nonexistent/font.ttf"), 1);
    // A file that is not a font.
    EXPECT_EQ(FontAtlas::Load(CROWDLIGHT_CONTENT_DIR "/core.json"), nullptr);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "not a TrueType font"), 1);
}

// A damaged copy of the interface font once crashed the baker. Now the font library either refuses it
// (one error line, text off) or bakes what it can read; it never crashes.
TEST(FontAtlasLoadTest, ADamagedFontNeverCrashesTheBaker) {
    // Both outcomes pass, but the log has to agree with the result: an error if there is no atlas,
    // none if there is one.
    engine::LogCapture capture;
    const auto damaged =
        FontAtlas::Load(CROWDLIGHT_TEST_DATA_DIR "/damaged-font.ttf", {kRanges, std::size(kRanges)});
    if (damaged == nullptr)
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, "damaged-font.ttf"), 1);
    else
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    // Since the test passes either way, the outcome is recorded in the test report.
    RecordProperty("baked", damaged != nullptr ? "yes" : "no");
}

// A damaged or missing interface font leaves the text to the other shipped font, with one error
// line naming the font that failed.
TEST(FontAtlasLoadTest, ADamagedOrMissingFontFallsBackToTheOtherFont) {
    // This test doesn't use the fixture, so it has to check for the fallback font itself.
    if (!std::filesystem::exists(FontAtlas::kDefaultFontPath))
        GTEST_SKIP() << "The DejaVu Sans font is not installed (fonts-dejavu-core).";
    for (const char* path : {CROWDLIGHT_TEST_DATA_DIR "/damaged-font.ttf", "/nonexistent/font.ttf"}) {
        SCOPED_TRACE(path);
        engine::LogCapture capture;
        const auto font =
            FontAtlas::LoadWithFallback(path, FontAtlas::kDefaultFontPath, {kRanges, std::size(kRanges)});
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->HasGlyph(U'A') && font->HasGlyph(U'÷'));
        // The first count covers all errors and the second those naming the failed font. Both
        // being one means that using the fallback adds no error.
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, path), 1);
    }
}

}  // namespace

namespace {

// The atlas is as tall as its shelves of glyphs and no taller, and every glyph still finds its ink.
TEST_F(FontAtlasTest, TheAtlasKeepsOnlyTheRowsItsGlyphsFill) {
    const auto ascii = FontAtlas::Load();
    ASSERT_NE(ascii, nullptr);
    EXPECT_LT(ascii->Height(), font->Height()) << "fewer glyphs fill fewer rows";
    EXPECT_EQ(ascii->Bitmap().size(), static_cast<std::size_t>(ascii->Width()) * ascii->Height());
    for (const FontAtlas* atlas : {ascii.get(), font}) {
        // In the ASCII atlas the last three characters turn into question marks, so they still
        // give quads to check.
        const engine::TextLayout layout = atlas->Layout("Wg÷Ж…");
        for (const engine::GlyphQuad& g : layout.glyphs) {
            // The lower and upper v may come in either order, so they are sorted first. The bounds
            // are asserted because the loops below index the bitmap with them.
            ASSERT_GE(std::min(g.uvMin.y, g.uvMax.y), 0.0f);
            ASSERT_LE(std::max(g.uvMin.y, g.uvMax.y), 1.0f);
            const int x0 = static_cast<int>(std::min(g.uvMin.x, g.uvMax.x) * atlas->Width());
            const int x1 = static_cast<int>(std::max(g.uvMin.x, g.uvMax.x) * atlas->Width());
            const int y0 = static_cast<int>(std::min(g.uvMin.y, g.uvMax.y) * atlas->Height());
            const int y1 = static_cast<int>(std::max(g.uvMin.y, g.uvMax.y) * atlas->Height());
            // Texture coordinates are fractions of the atlas height: row 100 is 0.1 of 1000 rows
            // but 0.2 of 500. If the height were trimmed without adjusting them, rectangles would
            // land on the wrong rows and could sum to zero.
            int ink = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    ink += atlas->Bitmap()[static_cast<std::size_t>(y) * atlas->Width() + x];
            EXPECT_GT(ink, 0) << "a glyph's rectangle holds its ink";
        }
    }
}

TEST_F(FontAtlasTest, ReleasingTheBitmapKeepsTheLayout) {
    // Loads its own atlas, because releasing the shared one's bitmap would break the tests that
    // read its texels.
    auto atlas = FontAtlas::Load();
    ASSERT_NE(atlas, nullptr);
    const engine::TextLayout before = atlas->Layout("+20");
    const engine::Vec2 white = atlas->WhiteUv();
    atlas->ReleaseBitmap();
    EXPECT_TRUE(atlas->Bitmap().empty());
    const engine::TextLayout after = atlas->Layout("+20");
    // Stops here if the counts differ, since the loop indexes both lists by the same number.
    ASSERT_EQ(after.glyphs.size(), before.glyphs.size());
    for (std::size_t i = 0; i < after.glyphs.size(); ++i)
        EXPECT_EQ(after.glyphs[i].uvMin, before.glyphs[i].uvMin);
    EXPECT_EQ(atlas->WhiteUv(), white);
}

}  // namespace

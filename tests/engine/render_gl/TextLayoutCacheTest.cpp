/*
 * Checks that the text layout cache lays a text out once, returns the same object while the text
 * stays in use, and drops it after enough frames without a request. The cache counts frames by
 * EndFrame, so the tests pass time by calling it in a loop. LayoutsMade tells a cached answer from
 * a fresh one.
 */
#include "engine/render/gl/TextLayoutCache.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"

namespace {

class TextLayoutCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = engine::FontAtlas::Load();
        if (!font)
            GTEST_SKIP() << "the default font is not installed here";
        cache = std::make_unique<engine::TextLayoutCache>(*font);
    }

    // The cache is built on the font, so the font is declared first and destroyed last.
    std::unique_ptr<engine::FontAtlas> font;
    std::unique_ptr<engine::TextLayoutCache> cache;
};

TEST_F(TextLayoutCacheTest, ATextIsLaidOutOnceAndReadsAsTheFontLaysItOut) {
    const engine::TextLayout& first = cache->Get("Level 12");
    for (int frame = 0; frame < 100; ++frame) {
        // Comparing addresses proves the entry was neither rebuilt nor moved.
        EXPECT_EQ(&cache->Get("Level 12"), &first);
        cache->EndFrame();
    }
    const engine::TextLayout direct = font->Layout("Level 12");
    ASSERT_EQ(first.glyphs.size(), direct.glyphs.size());
    EXPECT_EQ(first.max, direct.max);
    EXPECT_EQ(first.glyphs.back().max, direct.glyphs.back().max);
    EXPECT_EQ(cache->LayoutsMade(), 1u);

    cache->Get("Level 13");
    EXPECT_EQ(cache->LayoutsMade(), 2u);
    EXPECT_NE(cache->Get("Level 13").glyphs.back().uvMin, first.glyphs.back().uvMin);
}

TEST_F(TextLayoutCacheTest, ATextLeftUndrawnIsForgottenAndOneStillDrawnIsKept) {
    cache->Get("+10");
    cache->Get("136");
    // The extra 120 frames leave the exact moment of removal open.
    for (unsigned frame = 0; frame < engine::TextLayoutCache::kKeptFrames + 120; ++frame) {
        cache->Get("136");
        cache->EndFrame();
    }
    EXPECT_EQ(cache->Size(), 1u);
    cache->Get("136");
    EXPECT_EQ(cache->LayoutsMade(), 2u);
    cache->Get("+10");
    // Two first layouts plus one for the forgotten text make three.
    EXPECT_EQ(cache->LayoutsMade(), 3u);
}

}  // namespace

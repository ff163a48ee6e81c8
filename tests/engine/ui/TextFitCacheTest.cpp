/*
 * Checks that fitted texts are remembered per owner and worked out again only when an input
 * changes. Each test calls Fit with an owner's address as the key and reads FitsMade to tell a
 * remembered result from a new one. EndFrame marks the passing of frames, which is how entries
 * that are no longer asked for come to be dropped.
 */
#include "engine/ui/TextFitCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vec2;

// Every character is one line height wide.
Vec2 Monospace(std::string_view text) {
    return Vec2(static_cast<float>(text.size()), 1.0f);
}

struct Label {
    std::string text = "Continue";
    Vec2 box{200.0f, 40.0f};
    float fontSize = 36.0f;
};

TEST(TextFitCacheTest, ALabelIsFittedAgainOnlyWhenItsTextFontSizeOrBoxChanges) {
    engine::TextFitCache cache;
    Label label;
    auto fit = [&] { return cache.Fit(&label, label.text, label.box, label.fontSize, 20.0f, Monospace); };
    const engine::FittedText first = fit();
    EXPECT_EQ(first.text, "Continue");
    // "Continue" is 8 wide, so at size 36 it needs 288 of the 200 available. 200 / 8 gives 25,
    // which is above the minimum of 20, so one line is enough.
    EXPECT_FLOAT_EQ(first.fontSize, 25.0f);
    for (int frame = 0; frame < 50; ++frame) {
        fit();
        cache.EndFrame();
    }
    EXPECT_EQ(cache.FitsMade(), 1u);

    struct Change {
        const char* what;
        void (*apply)(Label&);
    };
    const Change changes[] = {
        {"text", [](Label& l) { l.text = "Skip level"; }},
        {"font size", [](Label& l) { l.fontSize = 30.0f; }},
        {"box", [](Label& l) { l.box = Vec2(120.0f, 40.0f); }},
    };
    // The changes pile up on the same label, so each step differs from the one before in a single
    // input. The expected count goes up by one per change and must hold still when the same input
    // is asked for again.
    std::size_t made = cache.FitsMade();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply(label);
        const engine::FittedText refitted = fit();
        EXPECT_EQ(cache.FitsMade(), ++made);
        const engine::FittedText direct =
            engine::FitText(label.text, label.box, label.fontSize, 20.0f, Monospace);
        EXPECT_EQ(refitted.text, direct.text);
        EXPECT_FLOAT_EQ(refitted.fontSize, direct.fontSize);
        fit();
        EXPECT_EQ(cache.FitsMade(), made);
    }
}

TEST(TextFitCacheTest, LabelsAreKeptApartAndOneLeftUndrawnIsForgotten) {
    engine::TextFitCache cache;
    Label a, b;
    b.text = "A";
    EXPECT_EQ(cache.Fit(&a, a.text, a.box, a.fontSize, 20.0f, Monospace).text, "Continue");
    EXPECT_EQ(cache.Fit(&b, b.text, b.box, b.fontSize, 20.0f, Monospace).text, "A");
    EXPECT_FLOAT_EQ(cache.Fit(&b, b.text, b.box, b.fontSize, 20.0f, Monospace).fontSize, 36.0f);
    // Only a is asked for in these frames, so b ages past kKeptFrames and is dropped. The count of
    // 2 below shows that a was not fitted again meanwhile.
    for (unsigned frame = 0; frame < engine::TextFitCache::kKeptFrames + 120; ++frame) {
        cache.Fit(&a, a.text, a.box, a.fontSize, 20.0f, Monospace);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.FitsMade(), 2u);
}

TEST(TextFitCacheTest, AnEmptyTextInAnEmptyBoxIsStillFittedOnce) {
    engine::TextFitCache cache;
    int measured = 0;
    const engine::MeasureText counting = [&](std::string_view text) {
        ++measured;
        return Monospace(text);
    };
    const Label* owner = nullptr;
    // The empty text and zero sizes could pass for an entry that was just created and not yet
    // filled. The first call must still count as a fit, though there is nothing to measure.
    const engine::FittedText& fitted = cache.Fit(&owner, "", Vec2(0.0f), 0.0f, 0.0f, counting);
    EXPECT_EQ(fitted.text, "");
    EXPECT_EQ(cache.FitsMade(), 1u);
    cache.Fit(&owner, "", Vec2(0.0f), 0.0f, 0.0f, counting);
    EXPECT_EQ(cache.FitsMade(), 1u);
    EXPECT_EQ(measured, 0);
}

}  // namespace

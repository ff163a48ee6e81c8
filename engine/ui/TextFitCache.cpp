#include "engine/ui/TextFitCache.h"

namespace engine {

namespace {

// Forgetting walks every label kept, so it is done only this often.
constexpr unsigned kSweepEvery = 60;

}  // namespace

const FittedText& TextFitCache::Fit(const void* owner, std::string_view text, const Vec2& box, float fontSize,
                                    float minFontSize, const MeasureText& measure) {
    Entry& entry = _entries[owner];
    entry.lastUsed = _frame;
    // A label's address may be reused by a new one: every input is compared, so a stale entry is only
    // ever fitted again.
    const bool same = entry.made && entry.text == text && entry.box == box && entry.fontSize == fontSize &&
                      entry.minFontSize == minFontSize;
    if (!same) {
        entry.made = true;
        entry.text.assign(text);
        entry.box = box;
        entry.fontSize = fontSize;
        entry.minFontSize = minFontSize;
        entry.fitted = FitText(text, box, fontSize, minFontSize, measure);
        ++_made;
    }
    return entry.fitted;
}

void TextFitCache::EndFrame() {
    ++_frame;
    if (_frame % kSweepEvery != 0)
        return;
    std::erase_if(_entries,
                  [this](const auto& entry) { return _frame - entry.second.lastUsed > kKeptFrames; });
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/ui/TextFit.h"

namespace engine {

/// The fitted text of each label, fitted again only when its text, font size or box changes. Looking
/// up a label whose text is unchanged allocates nothing.
class TextFitCache {
public:
    /// Frames a label may go undrawn before its fit is forgotten.
    static constexpr unsigned kKeptFrames = 600;

    /// FitText's result for `owner`'s text (any stable address naming the label).
    const FittedText& Fit(const void* owner, std::string_view text, const Vec2& box, float fontSize,
                          float minFontSize, const MeasureText& measure);
    /// Ends a frame; now and then forgets the labels not drawn for kKeptFrames.
    void EndFrame();

    std::size_t Size() const { return _entries.size(); }
    /// How many times a text was fitted, for tests and benchmarks.
    std::size_t FitsMade() const { return _made; }

private:
    struct Entry {
        std::string text;
        Vec2 box{0.0f};
        float fontSize = 0.0f;
        float minFontSize = 0.0f;
        FittedText fitted;
        unsigned lastUsed = 0;
        bool made = false;
    };

    std::unordered_map<const void*, Entry> _entries;
    unsigned _frame = 0;
    std::size_t _made = 0;
};

}  // namespace engine

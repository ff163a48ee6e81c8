#include "engine/ui/TextFit.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// Wrapping tries sizes from the minimum down in small steps, as far as this share of it.
constexpr float kWrapStep = 0.94f;
constexpr float kWrapFloor = 0.45f;
// U+00AD in UTF-8: where a long word may break, shown as a hyphen only when it does.
constexpr std::string_view kSoftHyphen = "\xC2\xAD";

bool Fits(const Vec2& size, float fontSize, const Vec2& box) {
    // The slack forgives rounding: a line accepted at width box.x / size may come out a hair over
    // box.x when multiplied back.
    return size.x * fontSize <= box.x + 1e-3f && size.y * fontSize <= box.y + 1e-3f;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + separator.size();
    }
}

std::string WithoutSoftHyphens(std::string_view text) {
    std::string out;
    for (std::string_view piece : Split(text, kSoftHyphen))
        out += piece;
    return out;
}

}  // namespace

std::string WrapText(std::string_view text, float width, const MeasureText& measure) {
    std::string out;
    bool firstParagraph = true;
    for (std::string_view paragraph : Split(text, "\n")) {
        if (!firstParagraph)
            out += '\n';
        firstParagraph = false;
        std::string line;
        for (std::string_view word : Split(paragraph, " ")) {
            if (word.empty())
                continue;
            // A word is its syllables between soft hyphens; most words are one.
            const std::vector<std::string_view> syllables = Split(word, kSoftHyphen);
            for (std::size_t i = 0; i < syllables.size(); ++i) {
                const bool wordStarts = i == 0;
                if (line.empty()) {
                    line = syllables[i];
                    continue;
                }
                std::string longer = line + (wordStarts ? " " : "") + std::string(syllables[i]);
                if (measure(longer).x <= width) {
                    line = std::move(longer);
                } else {
                    out += line + (wordStarts ? "\n" : "-\n");
                    line = syllables[i];
                }
            }
        }
        out += line;
    }
    return out;
}

FittedText FitText(std::string_view text, const Vec2& box, float fontSize, float minFontSize,
                   const MeasureText& measure) {
    // On one line a word keeps its soft hyphens to itself.
    FittedText fitted{WithoutSoftHyphens(text), fontSize};
    if (text.empty() || box.x <= 0.0f || box.y <= 0.0f || fontSize <= 0.0f)
        return fitted;
    const Vec2 oneLine = measure(fitted.text);
    if (oneLine.x <= 0.0f || oneLine.y <= 0.0f || Fits(oneLine, fontSize, box))
        return fitted;
    const float largest = std::min(box.x / oneLine.x, box.y / oneLine.y);
    minFontSize = std::clamp(minFontSize, 0.0f, fontSize);
    if (largest >= minFontSize) {
        fitted.fontSize = largest;
        return fitted;
    }
    for (float size = minFontSize; size >= minFontSize * kWrapFloor && size > 0.0f; size *= kWrapStep) {
        std::string wrapped = WrapText(text, box.x / size, measure);
        const Vec2 block = measure(wrapped);
        if (Fits(block, size, box)) {
            // The lines fit at this size; grow them to the largest size that still fits.
            fitted.fontSize = std::min({minFontSize, box.x / block.x, box.y / block.y});
            fitted.text = std::move(wrapped);
            return fitted;
        }
    }
    fitted.fontSize = largest;
    return fitted;
}

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// A text as it is drawn in its box: its lines (joined by '\n') and its font size.
struct FittedText {
    std::string text;
    float fontSize = 0.0f;
};

/// The box a text fills at a line height of 1 (its width and height in line heights).
using MeasureText = std::function<Vec2(std::string_view)>;

/// Fits `text` into `box` (the units of `fontSize`): at its font size when it fits; otherwise on one
/// line at the largest size that fits, down to `minFontSize`; below that, wrapped at spaces at the
/// largest size that fits, as close to `minFontSize` as it can be; and when even that fails (one word
/// too long), on one line at whatever size fits. The result never leaves the box, save for an empty
/// box, which keeps the text as it is. A soft hyphen (U+00AD) marks where a long word may wrap; it is
/// drawn as "-" where it does and not at all elsewhere.
FittedText FitText(std::string_view text, const Vec2& box, float fontSize, float minFontSize,
                   const MeasureText& measure);

/// Breaks `text` at spaces, and inside words at soft hyphens (ending the line with "-"), so that no line
/// is wider than `width` line heights where it can help; a word wider than that stands alone on its
/// line. The soft hyphens where it does not break are left out.
std::string WrapText(std::string_view text, float width, const MeasureText& measure);

}  // namespace engine

/*
 * Checks what is set on a 3D label and works out the values that depend on its state. A setter
 * given a value out of range logs a warning and leaves the earlier state whole, so the getters
 * keep returning usable numbers.
 */
#include "engine/render/TextLabel3D.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void TextLabel3D::SetSize(float size) {
    // Written as a negated comparison so that a NaN is refused too.
    if (!(size > 0.0f)) {
        log::Warning("[RENDER] 3D text size must be above 0, got {:f}; size unchanged.", size);
        return;
    }
    _size = size;
}

Color TextLabel3D::OutlineColor() const {
    if (_outlineColor)
        return *_outlineColor;
    // Weighted brightness of the text colour, alpha aside: pure green gives 0.7152 and gets the
    // dark rim, pure red 0.2126 and gets the light one.
    const float luminance = 0.2126f * _color.r + 0.7152f * _color.g + 0.0722f * _color.b;
    return luminance > 0.45f ? Color{0.05f, 0.05f, 0.1f, 0.85f} : Color{1.0f, 1.0f, 1.0f, 0.85f};
}

void TextLabel3D::SetScreenHeightLimits(float minShare, float maxShare) {
    // A most of 0 means no upper bound, so (0.05, 0) passes while (0.2, 0.1) does not.
    const bool valid = minShare >= 0.0f && maxShare >= 0.0f && minShare <= 1.0f && maxShare <= 1.0f &&
                       (maxShare == 0.0f || minShare <= maxShare);
    if (!valid) {
        log::Warning(
            "[RENDER] 3D text screen limits must lie in 0..1 with the least not above the most, got {:f} and "
            "{:f}; limits unchanged.",
            minShare, maxShare);
        return;
    }
    _minShare = minShare;
    _maxShare = maxShare;
}

float TextLabel3D::ScreenFitScale(float share) const {
    if (!(share > 0.0f))
        return 1.0f;
    // With a most of 0.1, a share of 0.25 gives 0.4, and 0.25 * 0.4 is 0.1 again.
    if (_maxShare > 0.0f && share > _maxShare)
        return _maxShare / share;
    if (_minShare > 0.0f && share < _minShare)
        return _minShare / share;
    return 1.0f;
}

void TextLabel3D::SetOutline(Color color, float width) {
    if (!(width >= 0.0f && width <= 0.3f)) {
        log::Warning(
            "[RENDER] 3D text outline width must lie in 0..0.3 of a line, got {:f}; outline unchanged.",
            width);
        return;
    }
    _outlineColor = color;
    _outlineWidth = width;
}

void TextLabel3D::SetPlate(Color color, float margin, float radius) {
    if (!(margin >= 0.0f && margin <= 1.0f && radius >= 0.0f && radius <= 1.0f)) {
        log::Warning(
            "[RENDER] 3D text plate margin and radius must lie in 0..1 of a line, got {:f} and {:f}; plate "
            "unchanged.",
            margin, radius);
        return;
    }
    _plate = Plate{color, margin, radius};
}

}  // namespace engine

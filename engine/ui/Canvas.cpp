/*
 * Works out how many screen pixels one reference pixel covers, and keeps the reference resolution
 * above 0 so that it can be divided by.
 */
#include "engine/ui/Canvas.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void Canvas::SetReferenceResolution(const Vec2& resolution) {
    // The negated tests also turn away NaN.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f)) {
        log::Error(
            "[UI] Canvas reference resolution must be positive, got {:f}x{:f}; keeping the previous one.",
            resolution.x, resolution.y);
        return;
    }
    _referenceResolution = resolution;
}

float Canvas::ScaleFactor(const Vec2& screenSize) const {
    switch (_scaleMode) {
        case CanvasScaleMode::ConstantPixelSize:
            return 1.0f;
        case CanvasScaleMode::ScaleWithWidth:
            return screenSize.x > 0.0f ? screenSize.x / _referenceResolution.x : 1.0f;
        // With the default height of 1920, a screen 2400 high gives 1.25.
        case CanvasScaleMode::ScaleWithHeight:
            return screenSize.y > 0.0f ? screenSize.y / _referenceResolution.y : 1.0f;
    }
    return 1.0f;
}

}  // namespace engine

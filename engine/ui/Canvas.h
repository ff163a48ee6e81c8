#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasScaleMode.h"

namespace engine {

/// Root of one screen of interface. Its objects are laid out in reference pixels and scaled to the
/// screen; canvases with a higher sort order are drawn over, and take taps before, lower ones.
class Canvas final : public Component {
public:
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    const Vec2& ReferenceResolution() const { return _referenceResolution; }
    /// [Limit: both > 0]
    void SetReferenceResolution(const Vec2& resolution);
    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { _scaleMode = mode; }

    /// Reference pixels at the bottom of the screen kept free of this canvas's layout (a banner's
    /// strip): its elements are laid out in the screen above it. [Limit: >= 0]
    float BottomInset() const { return _bottomInset; }
    void SetBottomInset(float referencePixels) {
        _bottomInset = referencePixels > 0.0f ? referencePixels : 0.0f;
    }

    /// Screen pixels per reference pixel for a screen of this size; 1 for an empty screen.
    float ScaleFactor(const Vec2& screenSize) const;

private:
    int _sortOrder = 0;
    Vec2 _referenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithHeight;
    float _bottomInset = 0.0f;
};

}  // namespace engine

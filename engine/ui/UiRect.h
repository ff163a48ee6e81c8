#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

/// Where an interface element sits inside its parent's rectangle. Anchors are fractions (0..1) of the
/// parent; the size, in reference pixels, is added to the span between the anchors (with both anchors
/// at one point it is the element's size). The object's local position x, y is the pivot's offset
/// from the anchors, so moving the transform moves the element; its local scale scales the element and
/// its children about the pivot. Rotation is drawn but not used for taps.
class UiRect final : public Component {
public:
    const Vec2& AnchorMin() const { return _anchorMin; }
    const Vec2& AnchorMax() const { return _anchorMax; }
    void SetAnchors(const Vec2& min, const Vec2& max);
    const Vec2& Pivot() const { return _pivot; }
    void SetPivot(const Vec2& pivot) { _pivot = pivot; }

    const Vec2& Size() const { return _size; }
    void SetSize(const Vec2& size) { _size = size; }
    float Width() const { return _size.x; }
    void SetWidth(float width) { _size.x = width; }
    float Height() const { return _size.y; }
    void SetHeight(float height) { _size.y = height; }

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vec2& position);

    /// The element's rectangle on a screen of this size, through every rectangle and scale above it
    /// up to its canvas.
    ScreenRect ComputeScreenRect(const Vec2& screenSize) const;

private:
    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _size{100.0f};
};

}  // namespace engine

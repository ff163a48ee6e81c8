#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// Drawing over the world in screen pixels from the bottom-left, in call order (later over
/// earlier). The interface canvases are painted through it.
class ScreenPainter {
public:
    virtual ~ScreenPainter() = default;

    virtual Vec2 ScreenSize() const = 0;
    virtual void FillRect(const Vec2& min, const Vec2& size, Color color) = 0;
    /// Text whose lines are `lineHeight` pixels tall, placed so that the point `anchor` of its box
    /// (0..1 on each axis, (0.5, 0.5) its centre) lands on `position`.
    virtual void DrawText(std::string_view utf8, const Vec2& position, float lineHeight, const Vec2& anchor,
                          Color color) = 0;
    /// Size in pixels of the box DrawText would fill.
    virtual Vec2 MeasureText(std::string_view utf8, float lineHeight) const = 0;
};

}  // namespace engine

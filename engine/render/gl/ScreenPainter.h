#pragma once

#include <string>
#include <string_view>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"

namespace engine {

/// A dark or light rim drawn round every glyph, so text stays readable on any ground.
struct TextOutline {
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    /// In line heights; 0 draws none.
    float width = 0.0f;
};

/// Drawing over the world in screen pixels from the bottom-left, in call order (later over
/// earlier). The interface canvases are painted through it.
class ScreenPainter {
public:
    virtual ~ScreenPainter() = default;

    virtual Vec2 ScreenSize() const = 0;
    /// Maps the positions of what is drawn after it to the screen (rotation and scale about points of
    /// the interface); the identity until set.
    virtual void SetTransform(const glm::mat3& toScreen) = 0;
    virtual void FillRect(const Vec2& min, const Vec2& size, Color color) = 0;
    /// A rectangle whose corners are rounded by `radius` pixels and whose edge fades out over
    /// `softness` pixels beyond it (0 for a crisp edge; shadows are soft).
    virtual void FillRoundedRect(const Vec2& min, const Vec2& size, float radius, float softness,
                                 Color color) = 0;
    /// The picture named `spriteId`, stretched over the rectangle and tinted by `color`, rasterised
    /// at the size it covers on screen. False when there is no such picture (said once per id).
    virtual bool DrawSprite(const std::string& spriteId, const Vec2& min, const Vec2& size, Color color) = 0;
    /// Text whose lines are `lineHeight` pixels tall, placed so that the point `anchor` of its box
    /// (0..1 on each axis, (0.5, 0.5) its centre) lands on `position`.
    virtual void DrawText(std::string_view utf8, const Vec2& position, float lineHeight, const Vec2& anchor,
                          Color color, const TextOutline& outline = {}) = 0;
    /// Size in pixels of the box DrawText would fill.
    virtual Vec2 MeasureText(std::string_view utf8, float lineHeight) const = 0;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

/// Text in the interface, laid out and fitted inside its object's rectangle.
class TextLabel final : public Component {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    /// In reference pixels. [Limit: > 0]
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) {
        if (size > 0.0f)
            _fontSize = size;
    }

    /// Text too wide or tall for its rectangle shrinks down to this share of its font size, then
    /// wraps at spaces, then shrinks further: it never leaves its box. [Limit: 0..1]
    float MinFontScale() const { return _minFontScale; }
    void SetMinFontScale(float scale) { _minFontScale = math::Clamp01(scale); }

    /// A rim round the glyphs that keeps the text readable over the track; its width in line
    /// heights, 0 for none.
    Color OutlineColor() const { return _outlineColor; }
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutline(Color color, float width) {
        _outlineColor = color;
        _outlineWidth = width > 0.0f ? width : 0.0f;
    }

    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

    /// Labels let taps through to what lies under them unless told otherwise.
    bool IsTapTarget() const { return _tapTarget; }
    void SetTapTarget(bool target) { _tapTarget = target; }

private:
    std::string _text;
    Color _color{0.0f, 0.0f, 0.0f, 1.0f};
    float _fontSize = 36.0f;
    float _minFontScale = 0.6f;
    Color _outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float _outlineWidth = 0.0f;
    TextAlignment _alignment = TextAlignment::Center;
    bool _tapTarget = false;
};

}  // namespace engine

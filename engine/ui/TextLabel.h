#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

/// Text in the interface, laid out inside its object's rectangle.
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

    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

    /// Labels let taps through to what lies under them unless told otherwise.
    bool IsTapTarget() const { return _tapTarget; }
    void SetTapTarget(bool target) { _tapTarget = target; }

private:
    std::string _text;
    Color _color{0.0f, 0.0f, 0.0f, 1.0f};
    float _fontSize = 36.0f;
    TextAlignment _alignment = TextAlignment::Center;
    bool _tapTarget = false;
};

}  // namespace engine

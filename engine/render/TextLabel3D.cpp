#include "engine/render/TextLabel3D.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void TextLabel3D::SetSize(float size) {
    if (!(size > 0.0f)) {
        log::Warning("[RENDER] 3D text size must be above 0, got {:f}; size unchanged.", size);
        return;
    }
    _size = size;
}

Color TextLabel3D::OutlineColor() const {
    if (_outlineColor)
        return *_outlineColor;
    const float luminance = 0.2126f * _color.r + 0.7152f * _color.g + 0.0722f * _color.b;
    return luminance > 0.45f ? Color{0.05f, 0.05f, 0.1f, 0.85f} : Color{1.0f, 1.0f, 1.0f, 0.85f};
}

void TextLabel3D::SetOutline(Color color, float width) {
    _outlineColor = color;
    _outlineWidth = width > 0.0f ? width : 0.0f;
}

}  // namespace engine

/*
 * Works out a renderer's colour by multiplying material and tint channel by channel, alpha
 * included.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

Color MeshRenderer::DrawColor() const {
    Color color = _sharedMaterial ? _sharedMaterial->GetColor() : Color{};
    if (_tint)
        color = Color{color.r * _tint->r, color.g * _tint->g, color.b * _tint->b, color.a * _tint->a};
    return color;
}

}  // namespace engine

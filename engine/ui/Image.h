#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// A coloured rectangle, optionally rounded or soft-edged, optionally showing a picture named by id
/// (`content/icons/<id>.svg`, tinted by the colour) and filled only partly (progress).
class Image final : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    /// Empty for a plain coloured rectangle.
    const std::string& SpriteId() const { return _spriteId; }
    void SetSpriteId(std::string id) { _spriteId = std::move(id); }

    /// Fraction shown from the left, for bars. Clamped to 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = math::Clamp01(amount); }

    /// Corners rounded by this many reference pixels. [Limit: >= 0]
    float CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius > 0.0f ? radius : 0.0f; }
    /// Reference pixels over which the edge fades out, for soft shadows; 0 for a crisp edge.
    /// [Limit: >= 0]
    float Softness() const { return _softness; }
    void SetSoftness(float softness) { _softness = softness > 0.0f ? softness : 0.0f; }

    /// Whether it stops taps from reaching what lies under it.
    bool IsTapTarget() const { return _tapTarget; }
    void SetTapTarget(bool target) { _tapTarget = target; }

private:
    Color _color;
    std::string _spriteId;
    float _fillAmount = 1.0f;
    float _cornerRadius = 0.0f;
    float _softness = 0.0f;
    bool _tapTarget = true;
};

}  // namespace engine

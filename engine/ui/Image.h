#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// A coloured rectangle, optionally showing a sprite named by id and filled only partly (progress).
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

    /// Whether it stops taps from reaching what lies under it.
    bool IsTapTarget() const { return _tapTarget; }
    void SetTapTarget(bool target) { _tapTarget = target; }

private:
    Color _color;
    std::string _spriteId;
    float _fillAmount = 1.0f;
    bool _tapTarget = true;
};

}  // namespace engine

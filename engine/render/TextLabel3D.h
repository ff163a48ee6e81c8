#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Text standing in the world (gate values, crowd counters), centred on its transform.
class TextLabel3D final : public Component {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    /// Height of a line in world units. [Limit: > 0]
    float Size() const { return _size; }
    void SetSize(float size);

    /// Turned to face the camera when drawn, so it reads from any angle of the rig.
    bool FacesCamera() const { return _facesCamera; }
    void SetFacesCamera(bool faces) { _facesCamera = faces; }

    /// Bounds on the share of the screen's height one line may fill, whatever its distance: a label
    /// near the camera shrinks to `maxShare`, a far one grows to `minShare`. 0 leaves that side free.
    /// [Limit: 0 <= min <= max <= 1]
    void SetScreenHeightLimits(float minShare, float maxShare);
    float MinScreenShare() const { return _minShare; }
    float MaxScreenShare() const { return _maxShare; }
    /// The factor the size is drawn with when one line would fill `share` of the screen's height.
    float ScreenFitScale(float share) const;

    /// The rim round the glyphs that keeps the text readable on any ground: unless set, a dark one
    /// round light text and a light one round dark text. Its width in line heights, 0 for none.
    /// [Limit: 0..0.3]
    Color OutlineColor() const;
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutline(Color color, float width);

    /// A rounded plate drawn behind the glyphs, facing and scaled with them, so a number reads as a
    /// badge on any ground. `margin` is its border round the text's box and `radius` its corners, both
    /// in line heights; its colour fades with the text's alpha. [Limit: margin 0..1, radius 0..1]
    bool HasPlate() const { return _plate.has_value(); }
    Color PlateColor() const { return _plate ? _plate->color : Color{0.0f, 0.0f, 0.0f, 0.0f}; }
    float PlateMargin() const { return _plate ? _plate->margin : 0.0f; }
    float PlateRadius() const { return _plate ? _plate->radius : 0.0f; }
    void SetPlate(Color color, float margin, float radius);
    void ClearPlate() { _plate.reset(); }

private:
    struct Plate {
        Color color;
        float margin = 0.0f;
        float radius = 0.0f;
    };

    std::optional<Plate> _plate;
    std::string _text;
    std::optional<Color> _outlineColor;
    float _outlineWidth = 0.07f;
    Color _color;
    float _size = 1.0f;
    bool _facesCamera = true;
    float _minShare = 0.0f;
    float _maxShare = 0.0f;
};

}  // namespace engine

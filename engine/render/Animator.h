#pragma once

#include <string_view>
#include <unordered_map>

#include "engine/render/PropertyId.h"
#include "engine/scene/Component.h"

namespace engine {

/// Float parameters that drive a character's animation blend; a parameter never written reads 0.
class Animator final : public Component {
public:
    void SetFloat(PropertyId id, float value) { _parameters[id.value] = value; }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyId::Of(name), value); }

    /// Moves towards `target` as if damped over `dampTime` seconds, for a frame of `deltaTime`.
    /// A damp time of 0 or less sets the value at once.
    void SetFloat(PropertyId id, float target, float dampTime, float deltaTime);

    float GetFloat(PropertyId id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyId::Of(name)); }

    bool HasParameter(PropertyId id) const { return _parameters.contains(id.value); }

private:
    std::unordered_map<std::uint32_t, float> _parameters;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/PropertyId.h"
#include "engine/scene/Component.h"

namespace engine {

/// Float parameters that drive a character's animation blend; a parameter never written reads 0.
class Animator final : public Component {
public:
    Animator();

    void SetFloat(PropertyId id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyId::Of(name), value); }

    /// Moves towards `target` as if damped over `dampTime` seconds, for a frame of `deltaTime`.
    /// A damp time of 0 or less sets the value at once.
    void SetFloat(PropertyId id, float target, float dampTime, float deltaTime);

    float GetFloat(PropertyId id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyId::Of(name)); }

    bool HasParameter(PropertyId id) const { return Find(id) != nullptr; }

private:
    struct Parameter {
        std::uint32_t id = 0;
        float value = 0.0f;
    };
    const Parameter* Find(PropertyId id) const;

    // A blend has a handful of parameters: a short list searched in order, room made for them up
    // front, so the first write of one during play allocates nothing.
    std::vector<Parameter> _parameters;
};

}  // namespace engine

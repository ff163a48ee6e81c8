#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/Math.h"
#include "engine/render/PropertyId.h"

namespace engine {

/// A look shared by every renderer that holds it (std::shared_ptr): a write is seen by all of them.
/// It names the shader that draws it and, besides its main colour, carries named float, vector and
/// colour properties that reach that shader's uniforms of the same names.
class Material {
public:
    static constexpr const char* kAssetKind = "material";
    /// The built-in shaders every backend knows; any other id is a shader the game registers.
    static constexpr const char* kLitShader = "lit";
    static constexpr const char* kUnlitShader = "unlit";

    using Value = std::variant<float, Vec4, Color>;

    explicit Material(std::string name = {}, Color color = {}, std::string shaderId = kLitShader);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::string& ShaderId() const { return _shaderId; }
    void SetShaderId(std::string shaderId) { _shaderId = std::move(shaderId); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    /// A property written under one kind and read as another reads as the default, with a warning.
    void SetFloat(std::string_view name, float value);
    void SetFloat(PropertyId id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(PropertyId id) const;

    void SetVector(std::string_view name, const Vec4& value);
    void SetVector(PropertyId id, const Vec4& value);
    Vec4 GetVector(std::string_view name) const;
    Vec4 GetVector(PropertyId id) const;

    void SetColor(std::string_view name, Color value);
    void SetColor(PropertyId id, Color value);
    Color GetColor(std::string_view name) const;
    Color GetColor(PropertyId id) const;

    bool HasProperty(std::string_view name) const;
    bool HasProperty(PropertyId id) const;
    std::size_t PropertyCount() const { return _properties.size(); }
    /// The value under `id` whatever its kind, for renderers that upload it as it is; null without one.
    const Value* FindValue(PropertyId id) const;

private:
    struct Property {
        std::string name;
        Value value;
    };

    void Set(PropertyId id, std::string_view name, Value value);
    template <typename T>
    T Get(PropertyId id, const T& fallback) const;

    std::string _name;
    std::string _shaderId;
    Color _color;
    std::unordered_map<std::uint32_t, Property> _properties;
};

}  // namespace engine

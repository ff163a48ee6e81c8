#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/Math.h"
#include "engine/render/PropertyId.h"

namespace engine {

/// A look shared by every renderer that holds it (std::shared_ptr): a write is seen by all of them.
/// Besides its main colour it carries named float, vector and colour properties for its shader.
class Material {
public:
    static constexpr const char* kAssetKind = "material";

    explicit Material(std::string name = {}, Color color = {});

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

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

private:
    using Value = std::variant<float, Vec4, Color>;
    struct Property {
        std::string name;
        Value value;
    };

    void Set(PropertyId id, std::string_view name, Value value);
    template <typename T>
    T Get(PropertyId id, const T& fallback) const;

    std::string _name;
    Color _color;
    std::unordered_map<std::uint32_t, Property> _properties;
};

}  // namespace engine

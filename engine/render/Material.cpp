/*
 * Keeps a material's properties in one map keyed by name hash, each entry holding a float, a
 * vector or a colour. The overloads that take a name hash it and pass it on with the value; those
 * that take an id have no name to give. The typed setters all end in Set and the typed getters in
 * Get, which checks the stored kind before handing the value out. The main colour lives outside
 * the map, so it isn't found as a property.
 */
#include "engine/render/Material.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

const char* KindName(std::size_t index) {
    switch (index) {
        case 0:
            return "float";
        case 1:
            return "vector";
        default:
            return "colour";
    }
}

// Follows the order of the alternatives in Value, as index() does; if that order changes, this and
// KindName must change with it.
template <typename T>
constexpr std::size_t kKindIndex = std::is_same_v<T, float> ? 0 : (std::is_same_v<T, Vec4> ? 1 : 2);

}  // namespace

Material::Material(std::string name, Color color, std::string shaderId)
    : _name(std::move(name)), _shaderId(std::move(shaderId)), _color(color) {}

// The pointer stays good while the map grows, since unordered_map doesn't move its elements, and
// later writes show through it.
const Material::Value* Material::FindValue(PropertyId id) const {
    auto it = _properties.find(id.value);
    return it == _properties.end() ? nullptr : &it->second.value;
}

void Material::Set(PropertyId id, std::string_view name, Value value) {
    auto it = _properties.find(id.value);
    if (it == _properties.end()) {
        _properties.emplace(id.value, Property{std::string(name), value});
        return;
    }
    // An entry first written by id has no name; the first write by name fills it in, so the
    // warning in Get can show it.
    if (it->second.name.empty())
        it->second.name = std::string(name);
    // This can change the kind as well: a float property written as a colour is a colour from then
    // on.
    it->second.value = value;
}

template <typename T>
T Material::Get(PropertyId id, const T& fallback) const {
    auto it = _properties.find(id.value);
    if (it == _properties.end())
        return fallback;
    if (const T* value = std::get_if<T>(&it->second.value))
        return *value;
    log::Warning(
        "[RENDER] Material \"{}\": property \"{}\" is a {}, read as a {}; reading the default instead.",
        _name, it->second.name, KindName(it->second.value.index()), KindName(kKindIndex<T>));
    return fallback;
}

void Material::SetFloat(std::string_view name, float value) {
    Set(PropertyId::Of(name), name, value);
}
void Material::SetFloat(PropertyId id, float value) {
    Set(id, {}, value);
}
float Material::GetFloat(std::string_view name) const {
    return Get<float>(PropertyId::Of(name), 0.0f);
}
float Material::GetFloat(PropertyId id) const {
    return Get<float>(id, 0.0f);
}

void Material::SetVector(std::string_view name, const Vec4& value) {
    Set(PropertyId::Of(name), name, value);
}
void Material::SetVector(PropertyId id, const Vec4& value) {
    Set(id, {}, value);
}
Vec4 Material::GetVector(std::string_view name) const {
    return Get<Vec4>(PropertyId::Of(name), Vec4(0.0f));
}
Vec4 Material::GetVector(PropertyId id) const {
    return Get<Vec4>(id, Vec4(0.0f));
}

void Material::SetColor(std::string_view name, Color value) {
    Set(PropertyId::Of(name), name, value);
}
void Material::SetColor(PropertyId id, Color value) {
    Set(id, {}, value);
}
Color Material::GetColor(std::string_view name) const {
    return Get<Color>(PropertyId::Of(name), Color{});
}
Color Material::GetColor(PropertyId id) const {
    return Get<Color>(id, Color{});
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(PropertyId::Of(name));
}
bool Material::HasProperty(PropertyId id) const {
    return _properties.contains(id.value);
}

}  // namespace engine

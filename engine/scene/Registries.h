#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/TypedRegistry.h"

namespace engine {

class Component;
class ComponentRegistry;

/// The typed registries of one scene manager, one per component type asked for. A type's registry is
/// made the first time it is asked for, filled from the components switched on by then, and kept up
/// to date from then on.
class Registries {
public:
    Registries(const Registries&) = delete;
    Registries& operator=(const Registries&) = delete;

    template <typename T>
    const TypedRegistry<T>& Of() const {
        const std::type_index type(typeid(T));
        for (const auto& [listed, registry] : _registries)
            if (listed == type)
                return static_cast<const TypedRegistry<T>&>(*registry);
        auto made = std::make_unique<TypedRegistry<T>>();
        TypedRegistry<T>& registry = *made;
        Add(type, std::move(made));
        return registry;
    }

private:
    friend class ComponentRegistry;

    explicit Registries(const ComponentRegistry& components);
    // Kept by the component registry as it calls OnEnable and OnDisable.
    void Enabled(Component& component);
    void Disabled(Component& component);
    void Add(std::type_index type, std::unique_ptr<TypedRegistryBase> registry) const;

    const ComponentRegistry& _components;
    // Few types are asked for, so a list beats a hash map; filled on demand, hence mutable.
    mutable std::vector<std::pair<std::type_index, std::unique_ptr<TypedRegistryBase>>> _registries;
};

}  // namespace engine

/*
 * Passes each switch-on and switch-off of a component to the typed registries, and brings a newly
 * added one up to date.
 */
#include "engine/scene/Registries.h"

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Registries::Registries(const ComponentRegistry& components) : _components(components) {}

void Registries::Enabled(Component& component) {
    for (auto& entry : _registries)
        entry.second->Enabled(component);
}

void Registries::Disabled(Component& component) {
    for (auto& entry : _registries)
        entry.second->Disabled(component);
}

void Registries::Add(std::type_index type, std::unique_ptr<TypedRegistryBase> registry) const {
    // Must precede the move below, which leaves the pointer null.
    _components.ReplayEnabled(*registry);
    _registries.emplace_back(type, std::move(registry));
}

}  // namespace engine

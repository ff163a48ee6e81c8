#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;
class Registries;
class Transform;

/// The side of a typed registry the component registry keeps up to date.
class TypedRegistryBase {
public:
    virtual ~TypedRegistryBase() = default;

private:
    friend class ComponentRegistry;
    friend class Registries;

    // Called as a component's OnEnable is about to run, and as its OnDisable is.
    virtual void Enabled(Component& component) = 0;
    virtual void Disabled(Component& component) = 0;
};

/// The enabled components of type T (derived types included) on objects active in the hierarchy,
/// across every loaded scene, in creation order. It changes only when one is switched on or off, so a
/// frame reads it without walking any tree. A callback that switches a T on or off changes it: walk it
/// where no game code runs (drawing, hit tests), or copy it first.
template <typename T>
class TypedRegistry final : public TypedRegistryBase {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    static_assert(!std::is_same_v<T, Transform>, "transforms are not listed; every object has one");

public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    std::size_t Size() const { return _items.size(); }
    bool IsEmpty() const { return _items.empty(); }
    /// The first one in creation order, or null.
    T* First() const { return _items.empty() ? nullptr : _items.front(); }

private:
    void Enabled(Component& component) override {
        if (T* t = Cast(component))
            _items.insert(Position(component), t);
    }

    void Disabled(Component& component) override {
        if (!Cast(component))
            return;
        auto it = Position(component);
        if (it != _items.end() && static_cast<Component*>(*it) == &component)
            _items.erase(it);
    }

    static T* Cast(Component& component) {
        // Every component switching passes every registry, so a final type is matched by its exact
        // type, which costs far less than a cast.
        if constexpr (std::is_final_v<T>)
            return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
        else
            return dynamic_cast<T*>(&component);
    }

    typename std::vector<T*>::iterator Position(const Component& component) {
        // Newly made components are the newest, so this is usually the end.
        if (_items.empty() || _items.back()->CreationOrder() < component.CreationOrder())
            return _items.end();
        return std::lower_bound(
            _items.begin(), _items.end(), component.CreationOrder(),
            [](const T* item, std::uint64_t order) { return item->CreationOrder() < order; });
    }

    std::vector<T*> _items;
};

}  // namespace engine

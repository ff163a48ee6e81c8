#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

/// The switched-on components that get one frame callback, in creation order. A component switched on
/// during a walk is reached in that walk when it was made after the one being called, and waits for the
/// next walk otherwise; one switched off is skipped. Neither moves the walk.
class CallbackList {
public:
    void Add(Component& component);
    void Remove(Component& component);
    /// Makes room for `count` components at once, growing by at least half, so switching pooled
    /// components on during play finds the room made when they were made.
    void Reserve(std::size_t count);
    bool IsEmpty() const { return _listed == 0; }
    std::size_t Size() const { return _listed; }

    /// Calls `call` with each listed component, in creation order.
    template <typename Call>
    void Walk(Call&& call) {
        Compact();
        _walking = true;
        for (_cursor = 0; _cursor < _entries.size(); ++_cursor)
            if (Component* c = _entries[_cursor].component)
                call(*c);
        _walking = false;
    }

private:
    struct Entry {
        // Null once switched off: the slot keeps its place until the next walk begins.
        Component* component;
        std::uint64_t order;
    };

    std::vector<Entry>::iterator Find(std::uint64_t order);
    void Compact();

    std::vector<Entry> _entries;
    std::size_t _listed = 0;
    std::size_t _cursor = 0;
    bool _walking = false;
    bool _hasGaps = false;
};

}  // namespace engine

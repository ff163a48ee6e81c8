#include "engine/scene/CallbackList.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Component.h"

namespace engine {

std::vector<CallbackList::Entry>::iterator CallbackList::Find(std::uint64_t order) {
    // Newly made components are the newest, so this is usually the end.
    if (_entries.empty() || _entries.back().order < order)
        return _entries.end();
    return std::lower_bound(_entries.begin(), _entries.end(), order,
                            [](const Entry& entry, std::uint64_t o) { return entry.order < o; });
}

void CallbackList::Add(Component& component) {
    const std::uint64_t order = component.CreationOrder();
    auto it = Find(order);
    if (it != _entries.end() && it->order == order) {
        // Switched off and on again since the last walk began: its old slot is still there.
        assert(it->component == nullptr);
        it->component = &component;
    } else {
        const auto position = static_cast<std::size_t>(it - _entries.begin());
        _entries.insert(it, Entry{&component, order});
        // The one being called moved one slot on; what came before it waits for the next walk.
        if (_walking && position <= _cursor)
            ++_cursor;
    }
    ++_listed;
}

void CallbackList::Remove(Component& component) {
    auto it = Find(component.CreationOrder());
    if (it == _entries.end() || it->component != &component)
        return;
    it->component = nullptr;
    --_listed;
    _hasGaps = true;
}

void CallbackList::Reserve(std::size_t count) {
    if (count > _entries.capacity())
        _entries.reserve(std::max(count, _entries.capacity() + _entries.capacity() / 2));
}

void CallbackList::Compact() {
    assert(!_walking && "a frame walk does not start inside another walk of the same callback");
    if (!_hasGaps)
        return;
    _hasGaps = false;
    std::erase_if(_entries, [](const Entry& entry) { return entry.component == nullptr; });
}

}  // namespace engine

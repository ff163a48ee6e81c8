#include "engine/render/gl/DrawList.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace engine {

namespace {

std::size_t HashOf(const DrawList::Key& key) {
    const std::hash<const void*> hash;
    std::size_t h = hash(key.mesh);
    h = h * 31 + hash(key.shader);
    h = h * 31 + hash(key.properties);
    h = h * 31 + static_cast<std::size_t>(key.mirrored);
    return h ^ (h >> 16);
}

}  // namespace

void DrawList::Clear() {
    _groups.clear();
    _opaque.clear();
    _translucent.clear();
    _draws.clear();
    _instances.clear();
    if (++_stamp == 0) {
        // After four billion frames the oldest stamps come round again.
        std::fill(_slots.begin(), _slots.end(), Slot{});
        _stamp = 1;
    }
}

void DrawList::Rehash(std::size_t capacity) {
    _slots.assign(capacity, Slot{});
    const std::size_t mask = capacity - 1;
    for (std::uint32_t g = 0; g < _groups.size(); ++g) {
        std::size_t i = HashOf(_groups[g].key) & mask;
        while (_slots[i].stamp == _stamp)
            i = (i + 1) & mask;
        _slots[i] = Slot{_groups[g].key, g, _stamp};
    }
}

std::uint32_t DrawList::GroupOf(const Key& key, const Material& material) {
    // At most half full, so a probe always ends on a free slot.
    if ((_groups.size() + 1) * 2 > _slots.size())
        Rehash(std::max<std::size_t>(_slots.size() * 2, 64));
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = HashOf(key) & mask;
    while (_slots[i].stamp == _stamp) {
        if (_slots[i].key == key)
            return _slots[i].group;
        i = (i + 1) & mask;
    }
    const auto group = static_cast<std::uint32_t>(_groups.size());
    _groups.push_back(Group{key, &material, 0, 0, std::numeric_limits<float>::infinity()});
    _slots[i] = Slot{key, group, _stamp};
    return group;
}

void DrawList::AddOpaque(const Key& key, const Material& material, const MeshInstance& instance,
                         float depth) {
    const std::uint32_t group = GroupOf(key, material);
    // A NaN would break the sort's ordering; such a renderer is drawn as if at the camera.
    depth = depth == depth ? depth : 0.0f;
    Group& g = _groups[group];
    ++g.count;
    g.nearest = std::min(g.nearest, depth);
    _opaque.push_back(Opaque{group, instance, depth});
}

void DrawList::AddTranslucent(const Key& key, const Material& material, const MeshInstance& instance,
                              float depth) {
    // A NaN would break the sort's ordering; such a renderer is drawn as if at the camera.
    _translucent.push_back(Translucent{key, &material, instance, depth == depth ? depth : 0.0f});
}

void DrawList::Build() {
    _instances.resize(_opaque.size() + _translucent.size());
    // Nearest group first; the index breaks ties, which keeps the order of first appearance.
    _groupOrder.resize(_groups.size());
    for (std::uint32_t g = 0; g < _groupOrder.size(); ++g)
        _groupOrder[g] = g;
    std::sort(_groupOrder.begin(), _groupOrder.end(), [this](std::uint32_t a, std::uint32_t b) {
        const float da = _groups[a].nearest;
        const float db = _groups[b].nearest;
        return da != db ? da < db : a < b;
    });
    std::uint32_t first = 0;
    for (std::uint32_t g : _groupOrder) {
        Group& group = _groups[g];
        _draws.push_back(Draw{group.key, group.material, first, group.count, false});
        group.next = first;
        first += group.count;
    }
    // Within a group, nearest first; equal depths in the order added.
    _order.resize(_opaque.size());
    for (std::uint32_t i = 0; i < _order.size(); ++i)
        _order[i] = i;
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Opaque& oa = _opaque[a];
        const Opaque& ob = _opaque[b];
        if (oa.group != ob.group)
            return oa.group < ob.group;
        return oa.depth != ob.depth ? oa.depth < ob.depth : a < b;
    });
    for (std::uint32_t index : _order) {
        const Opaque& o = _opaque[index];
        _instances[_groups[o.group].next++] = o.instance;
    }

    _order.resize(_translucent.size());
    for (std::uint32_t i = 0; i < _order.size(); ++i)
        _order[i] = i;
    // Farthest first; the index breaks ties, which keeps the sort stable without a stable sort's buffer.
    std::sort(_order.begin(), _order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const float da = _translucent[a].depth;
        const float db = _translucent[b].depth;
        return da != db ? da > db : a < b;
    });
    for (std::uint32_t index : _order) {
        const Translucent& t = _translucent[index];
        _instances[first] = t.instance;
        if (!_draws.empty() && _draws.back().translucent && _draws.back().key == t.key)
            ++_draws.back().count;
        else
            _draws.push_back(Draw{t.key, t.material, first, 1, true});
        ++first;
    }
}

}  // namespace engine

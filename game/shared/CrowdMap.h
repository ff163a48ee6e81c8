#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "game/shared/CharacterData.h"

namespace game {

class CharacterView;

/// One crowd: every member with its formation record, walked in the order the members were added.
/// "The first pooled" and "the last living" member are meant in that order, so it must never change
/// behind the crowd's back. Members sit in contiguous arrays because every gate and every tick walks
/// the whole crowd; the index only serves lookups of one member (a sniper's target, say).
class CrowdMap {
public:
    /// What a walk yields: the member and its record, which may be changed in place.
    struct Entry {
        CharacterView* view;
        CharacterData& data;
    };
    struct ConstEntry {
        CharacterView* view;
        const CharacterData& data;
    };

    template <bool IsConst>
    class Iterator {
    public:
        using Map = std::conditional_t<IsConst, const CrowdMap, CrowdMap>;
        using value_type = std::conditional_t<IsConst, ConstEntry, Entry>;
        using reference = value_type;
        using pointer = void;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::input_iterator_tag;

        Iterator() = default;
        Iterator(Map* map, std::size_t index) : _map(map), _index(index) {}

        value_type operator*() const { return {_map->_views[_index], _map->_data[_index]}; }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator previous = *this;
            ++_index;
            return previous;
        }
        bool operator==(const Iterator& other) const { return _map == other._map && _index == other._index; }

    private:
        Map* _map = nullptr;
        std::size_t _index = 0;
    };

    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    /// Adds a member at the end. A member already present keeps its place and its record.
    bool Insert(CharacterView* view, const CharacterData& data) {
        if (view == nullptr) {
            engine::log::Error("CrowdMap::Insert: a crowd member cannot be null; nothing was added.");
            return false;
        }
        if (_index.contains(view))
            return false;
        _index.emplace(view, _views.size());
        _views.push_back(view);
        _data.push_back(data);
        return true;
    }

    /// Removes a member and keeps the others in order. Crowds never shrink during play, so this
    /// may cost a walk of the members after it.
    bool Erase(const CharacterView* view) {
        const auto found = _index.find(view);
        if (found == _index.end())
            return false;
        const std::size_t removed = found->second;
        _index.erase(found);
        _views.erase(_views.begin() + static_cast<std::ptrdiff_t>(removed));
        _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(removed));
        for (std::size_t i = removed; i < _views.size(); ++i)
            _index[_views[i]] = i;
        return true;
    }

    /// The member's record, or null when the member is not in this crowd.
    CharacterData* Find(const CharacterView* view) {
        const auto found = _index.find(view);
        return found == _index.end() ? nullptr : &_data[found->second];
    }
    const CharacterData* Find(const CharacterView* view) const {
        const auto found = _index.find(view);
        return found == _index.end() ? nullptr : &_data[found->second];
    }
    bool Contains(const CharacterView* view) const { return _index.contains(view); }

    std::size_t Size() const { return _views.size(); }
    bool Empty() const { return _views.empty(); }
    void Clear() {
        _views.clear();
        _data.clear();
        _index.clear();
    }
    void Reserve(std::size_t count) {
        _views.reserve(count);
        _data.reserve(count);
        _index.reserve(count);
    }

    /// Members by their place in the order; the index must be below Size().
    CharacterView* ViewAt(std::size_t index) const { return _views[index]; }
    CharacterData& DataAt(std::size_t index) { return _data[index]; }
    const CharacterData& DataAt(std::size_t index) const { return _data[index]; }
    /// Every member in order, for walks that need no records.
    const std::vector<CharacterView*>& Views() const { return _views; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, _views.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _views.size()}; }

private:
    std::vector<CharacterView*> _views;
    std::vector<CharacterData> _data;
    std::unordered_map<const CharacterView*, std::size_t> _index;
};

}  // namespace game

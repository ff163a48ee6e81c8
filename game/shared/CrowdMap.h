#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "game/shared/CharacterData.h"

namespace game {

class CharacterView;

/// One crowd: every member with its formation record, walked in the order the members were added.
/// "The first pooled" and "the last living" member are meant in that order, so it must never change
/// behind the crowd's back. Members sit in contiguous arrays because every gate and every tick walks
/// the whole crowd; the index only serves lookups of one member (a sniper's target, say).
/// A copy shares the members but keeps its own count, so only the crowd its owner holds is to be
/// changed.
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

    /// The members this crowd shows, living and dying alike, in the crowd's order: what every tick walks,
    /// so pooled members cost nothing until they are shown.
    template <bool IsConst>
    class ShownRange {
    public:
        using Map = std::conditional_t<IsConst, const CrowdMap, CrowdMap>;
        using value_type = std::conditional_t<IsConst, ConstEntry, Entry>;

        class Iterator {
        public:
            using value_type = ShownRange::value_type;
            using reference = value_type;
            using pointer = void;
            using difference_type = std::ptrdiff_t;
            using iterator_category = std::input_iterator_tag;

            Iterator() = default;
            Iterator(Map* map, const std::uint32_t* place) : _map(map), _place(place) {}
            value_type operator*() const { return {_map->_views[*_place], _map->_data[*_place]}; }
            Iterator& operator++() {
                ++_place;
                return *this;
            }
            bool operator==(const Iterator& other) const { return _place == other._place; }

        private:
            Map* _map = nullptr;
            const std::uint32_t* _place = nullptr;
        };

        explicit ShownRange(Map& map) : _map(&map) {}
        Iterator begin() const { return {_map, _map->_shown.data()}; }
        Iterator end() const { return {_map, _map->_shown.data() + _map->_shown.size()}; }
        std::size_t size() const { return _map->_shown.size(); }
        bool empty() const { return _map->_shown.empty(); }

    private:
        Map* _map;
    };

    /// The crowd with nobody in it, for whoever has none yet.
    static const CrowdMap& None();

    /// Adds a member at the end, as a pooled one: it is counted once this crowd shows it. A member already
    /// present keeps its place and its record.
    bool Insert(CharacterView* view, const CharacterData& data);
    /// Removes a member and keeps the others in order. Crowds never shrink during play, so this
    /// may cost a walk of the members after it.
    bool Erase(const CharacterView* view);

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
        _counted.clear();
        _shown.clear();
        _livingCount = 0;
    }
    void Reserve(std::size_t count) {
        _views.reserve(count);
        _data.reserve(count);
        _index.reserve(count);
        _counted.reserve(count);
        _shown.reserve(count);
    }

    /// Members by their place in the order; the index must be below Size().
    CharacterView* ViewAt(std::size_t index) const { return _views[index]; }
    CharacterData& DataAt(std::size_t index) { return _data[index]; }
    const CharacterData& DataAt(std::size_t index) const { return _data[index]; }
    /// Every member in order, for walks that need no records.
    const std::vector<CharacterView*>& Views() const { return _views; }

    ShownRange<false> Shown() { return ShownRange<false>(*this); }
    ShownRange<true> Shown() const { return ShownRange<true>(*this); }
    /// Where the shown members stand in the order, ascending.
    const std::vector<std::uint32_t>& ShownPlaces() const { return _shown; }

    /// Members shown by this crowd and not killed since, kept up to date by the changes below rather
    /// than counted: the game reads it every tick.
    int LivingCount() const { return _livingCount; }

    /// Membership changes. Whoever holds a crowd for writing is its owner (the character service for
    /// the game's crowds); everybody else sees it read-only. Each returns whether the member changed.
    /// A pooled member of this crowd is switched on, alive.
    bool Show(CharacterView& member);
    /// A living member of this crowd dies in place: still shown, no longer counted.
    bool Kill(CharacterView& member);
    /// Every member switched off, back in the pool.
    void PoolAll();

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, _views.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, _views.size()}; }

private:
    std::vector<CharacterView*> _views;
    std::vector<CharacterData> _data;
    std::unordered_map<const CharacterView*, std::size_t> _index;
    // Which members this crowd counts: shown by it and not killed since.
    std::vector<bool> _counted;
    // The places of the members this crowd has shown since they were last pooled, ascending.
    std::vector<std::uint32_t> _shown;
    int _livingCount = 0;
};

}  // namespace game

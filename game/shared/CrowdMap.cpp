/*
 * Keeps a crowd in parallel arrays, where one place number addresses a member's view, record and
 * counted flag, and a hash index turns a member back into its place. Insert adds members
 * uncounted, Show switches them on and counts them, Kill uncounts them but leaves them in the
 * shown list, and PoolAll empties that list. The living count moves only together with a counted
 * flag, so the two agree.
 */
#include "game/shared/CrowdMap.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/shared/CharacterView.h"

namespace game {

const CrowdMap& CrowdMap::None() {
    static const CrowdMap kNone;
    return kNone;
}

bool CrowdMap::Insert(CharacterView* view, const CharacterData& data) {
    if (view == nullptr) {
        engine::log::Error("CrowdMap::Insert: a crowd member cannot be null; nothing was added.");
        return false;
    }
    if (_index.contains(view))
        return false;
    // The size before the push is the new member's place.
    _index.emplace(view, _views.size());
    _views.push_back(view);
    _data.push_back(data);
    _counted.push_back(false);
    return true;
}

bool CrowdMap::Erase(const CharacterView* view) {
    const auto found = _index.find(view);
    if (found == _index.end())
        return false;
    const std::size_t removed = found->second;
    if (_counted[removed])
        --_livingCount;
    _index.erase(found);
    const auto place = static_cast<std::uint32_t>(removed);
    // Places after the gap move down by one: with 0, 2, 3 shown, erasing place 2 leaves 0, 3,
    // which becomes 0, 2.
    std::erase(_shown, place);
    for (std::uint32_t& shown : _shown)
        if (shown > place)
            --shown;
    _counted.erase(_counted.begin() + static_cast<std::ptrdiff_t>(removed));
    _views.erase(_views.begin() + static_cast<std::ptrdiff_t>(removed));
    _data.erase(_data.begin() + static_cast<std::ptrdiff_t>(removed));
    for (std::size_t i = removed; i < _views.size(); ++i)
        _index[_views[i]] = i;
    return true;
}

bool CrowdMap::Show(CharacterView& member) {
    const auto found = _index.find(&member);
    if (found == _index.end() || member.IsShown())
        return false;
    member.GetGameObject().SetActive(true);
    member.Revive();
    const auto place = static_cast<std::uint32_t>(found->second);
    const auto at = std::lower_bound(_shown.begin(), _shown.end(), place);
    // A member switched off other than through PoolAll still has its place listed, and a second
    // entry would make walks visit it twice.
    if (at == _shown.end() || *at != place)
        _shown.insert(at, place);
    if (!_counted[found->second]) {
        _counted[found->second] = true;
        ++_livingCount;
    }
    return true;
}

bool CrowdMap::Kill(CharacterView& member) {
    const auto found = _index.find(&member);
    if (found == _index.end() || !member.IsLiving())
        return false;
    member.Die();
    // A living member this crowd never showed was not counted, so its death must not lower the
    // count.
    if (_counted[found->second]) {
        _counted[found->second] = false;
        --_livingCount;
    }
    return true;
}

void CrowdMap::PoolAll() {
    for (CharacterView* member : _views)
        member->GetGameObject().SetActive(false);
    _counted.assign(_counted.size(), false);
    _shown.clear();
    _livingCount = 0;
}

}  // namespace game

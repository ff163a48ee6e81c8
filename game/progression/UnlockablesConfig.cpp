/*
 * Answers lookups by category, id and purchase position over two authored lists. Init fills maps
 * with pointers to the list elements themselves, and the per-category getters read those maps, so
 * Init must have run before they find anything. Because the pointers address vector elements, they
 * hold only while the lists are neither resized nor replaced; copying therefore rebuilds the maps
 * instead of copying them.
 */
#include "game/progression/UnlockablesConfig.h"

#include <algorithm>

namespace game {

namespace {

const std::vector<const UnlockableConfig*>& ListOf(
    const std::map<EUnlockableType, std::vector<const UnlockableConfig*>>& lists, EUnlockableType type) {
    // Static, so the reference returned for an unknown category stays valid after the call.
    static const std::vector<const UnlockableConfig*> kNone;
    const auto found = lists.find(type);
    return found == lists.end() ? kNone : found->second;
}

}  // namespace

// Copied maps would still point into `other`. Declaring the copy operations also suppresses the
// implicit moves, so moving a catalogue copies it and rebuilds too.
UnlockablesConfig::UnlockablesConfig(const UnlockablesConfig& other)
    : unlockables(other.unlockables),
      unlockablesOrder(other.unlockablesOrder),
      widgetPrefab(other.widgetPrefab),
      unlockablePriceBase(other.unlockablePriceBase),
      unlockablePriceIncrease(other.unlockablePriceIncrease) {
    Init();
}

UnlockablesConfig& UnlockablesConfig::operator=(const UnlockablesConfig& other) {
    if (this == &other)
        return *this;
    unlockables = other.unlockables;
    unlockablesOrder = other.unlockablesOrder;
    widgetPrefab = other.widgetPrefab;
    unlockablePriceBase = other.unlockablePriceBase;
    unlockablePriceIncrease = other.unlockablePriceIncrease;
    Init();
    return *this;
}

void UnlockablesConfig::Init() {
    // Assigned afresh, so a second run does not append every item again.
    _cachedUnlockables = {{EUnlockableType::None, {}}};
    _cachedUnlockablesOrder = {{EUnlockableType::None, {}}};
    _defaultUnlockables.clear();
    for (const UnlockableConfig& item : unlockables)
        _cachedUnlockables[item.type].push_back(&item);
    for (const UnlockableConfig& entry : unlockablesOrder) {
        // Authored data writes an item twice, once per list; both mean the catalogue's record, so a
        // bought item is the very one its tile shows.
        const auto same = std::find(unlockables.begin(), unlockables.end(), entry);
        // An entry without a catalogue match stands for itself, and the pointer then goes into
        // `unlockablesOrder`.
        const UnlockableConfig* item = same != unlockables.end() ? &*same : &entry;
        _cachedUnlockablesOrder[item->type].push_back(item);
        // Keeps the first entry of each category; later ones do not replace it.
        _defaultUnlockables.try_emplace(item->type, item);
    }
}

const std::vector<const UnlockableConfig*>& UnlockablesConfig::GetUnlockablesOfType(
    EUnlockableType type) const {
    return ListOf(_cachedUnlockables, type);
}

const std::vector<const UnlockableConfig*>& UnlockablesConfig::GetUnlockablesOrderOfType(
    EUnlockableType type) const {
    return ListOf(_cachedUnlockablesOrder, type);
}

const UnlockableConfig* UnlockablesConfig::GetUnlockable(const std::string& id) const {
    const auto found = std::find_if(unlockables.begin(), unlockables.end(),
                                    [&id](const UnlockableConfig& item) { return item.id == id; });
    return found == unlockables.end() ? nullptr : &*found;
}

const UnlockableConfig* UnlockablesConfig::GetNextUnlockableToUnlock(EUnlockableType type,
                                                                     int currentlyUnlocked) const {
    const auto& order = GetUnlockablesOrderOfType(type);
    // With three items, 0 to 2 give one, while -1 and 3 give null.
    if (currentlyUnlocked < 0 || static_cast<std::size_t>(currentlyUnlocked) >= order.size())
        return nullptr;
    return order[static_cast<std::size_t>(currentlyUnlocked)];
}

const UnlockableConfig* UnlockablesConfig::GetDefaultUnlockableOfType(EUnlockableType type) const {
    const auto found = _defaultUnlockables.find(type);
    return found == _defaultUnlockables.end() ? nullptr : found->second;
}

}  // namespace game

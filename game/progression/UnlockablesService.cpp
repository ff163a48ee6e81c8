/*
 * Tracks which items are unlocked and selected, sells the next one for gold and writes each change
 * to the store. Construct loads the stored ids, then rebuilds each category's purchase count and
 * selection from them. UnlockItem ties the parts together: it picks the item by the count, charges
 * the price, saves the ids and hands over to SelectItem. Selections are held as pointers to the
 * config's records, so the config must outlive the service and its lists must not move.
 */
#include "game/progression/UnlockablesService.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <boost/describe/enum_to_string.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/interfaces/IGoldService.h"
#include "game/progression/UnlockablesConfig.h"
#include "game/progression/UnlockablesPrefs.h"

namespace game {

namespace {

constexpr char kSeparator = ';';

bool Contains(const std::vector<std::string>& items, const std::string& id) {
    return std::find(items.begin(), items.end(), id) != items.end();
}

}  // namespace

std::string UnlockablesService::SelectedItemKey(EUnlockableType type) {
    // A value without a described name falls back to "None" and so shares that category's key.
    const char* name = boost::describe::enum_to_string(type, "None");
    return std::string(name) + UnlockablesPrefs::SelectedItemSuffix;
}

// "a;b;" gives "a", "b" and an empty id, as the text after the last separator counts as a field
// too. An empty text gives just the empty id.
std::vector<std::string> UnlockablesService::ParseUnlockedItems(const std::string& stored) {
    std::vector<std::string> items;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = stored.find(kSeparator, begin);
        std::string piece = stored.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (!Contains(items, piece))
            items.push_back(std::move(piece));
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return items;
}

// The empty id is written like the others: an empty id followed by "a" becomes ";a;", which parses
// back to the same two entries.
std::string UnlockablesService::FormatUnlockedItems(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& id : items)
        text += id + kSeparator;
    return text;
}

void UnlockablesService::Construct(const UnlockablesConfig& config, IGoldService& goldService,
                                   engine::Prefs& prefs) {
    _config = &config;
    _goldService = &goldService;
    _prefs = &prefs;
    LoadAllItemsStatus();
}

void UnlockablesService::LoadAllItemsStatus() {
    const std::optional<engine::PrefValue> stored = _prefs->Get(UnlockablesPrefs::UnlockedItems);
    std::string text;
    if (stored) {
        if (const std::string* value = std::get_if<std::string>(&*stored))
            text = *value;
        else
            // Left in the store as it is until a purchase writes the set again.
            engine::log::Warning(
                "unlockables: the stored \"{}\" holds a number, not a list of ids; nothing "
                "reads as unlocked",
                UnlockablesPrefs::UnlockedItems);
    }
    _unlockedItems = ParseUnlockedItems(text);
    _selectedItems = {{EUnlockableType::None, nullptr}};
    // The categories seeded here are the ones the loop below restores. RestoreCategory assigns to
    // keys that already exist, so the map does not grow while it is being walked.
    _unlockedItemsAmount = {{EUnlockableType::None, 0}};
    // A fresh install starts from nothing; a store that holds ids gives back what they imply.
    if (stored)
        for (const auto& [type, amount] : _unlockedItemsAmount)
            RestoreCategory(type);
}

void UnlockablesService::RestoreCategory(EUnlockableType type) {
    // Ids the catalogue no longer has stay stored but count for nothing.
    const auto& order = _config->GetUnlockablesOrderOfType(type);
    // Counted over the purchase order rather than the stored ids, because the result is also the
    // index of the next item in that order.
    _unlockedItemsAmount[type] = static_cast<int>(std::count_if(
        order.begin(), order.end(), [this](const UnlockableConfig* item) { return IsItemUnlocked(*item); }));

    const auto ofType = [type](const UnlockableConfig* item) {
        return item != nullptr && item->type == type;
    };
    const UnlockableConfig* selected = nullptr;
    // A stored selection holds only if its key exists and its item is in the catalogue, of this
    // category and still unlocked. The key is checked separately so that whatever is read for a
    // missing key is not mistaken for a choice.
    const std::string storedSelection = _prefs->GetString(SelectedItemKey(type));
    if (const UnlockableConfig* item = _config->GetUnlockable(storedSelection);
        _prefs->HasKey(SelectedItemKey(type)) && ofType(item) && IsItemUnlocked(*item))
        selected = item;
    // A store from before selections were kept: the last bought item, as right after that purchase.
    for (auto id = _unlockedItems.rbegin(); selected == nullptr && id != _unlockedItems.rend(); ++id) {
        if (id->empty())
            continue;
        const UnlockableConfig* item = _config->GetUnlockable(*id);
        if (item == nullptr) {
            // An item can be sold without being in the catalogue, so the purchase order is
            // searched as well.
            const auto inOrder =
                std::find_if(order.begin(), order.end(),
                             [&id](const UnlockableConfig* entry) { return entry->id == *id; });
            item = inOrder != order.end() ? *inOrder : nullptr;
        }
        if (ofType(item))
            selected = item;
    }
    _selectedItems[type] = selected;
}

int UnlockablesService::UnlockedItemsAmount(EUnlockableType type) const {
    const auto found = _unlockedItemsAmount.find(type);
    return found == _unlockedItemsAmount.end() ? 0 : found->second;
}

// With base 1000 and step 500, a count of 1 gives 1000 and a count of 3 gives 2000. The sum is
// done in 64 bits and clamped, so large settings cannot overflow int.
int UnlockablesService::GetItemPrice(EUnlockableType type) {
    const std::int64_t price = static_cast<std::int64_t>(_config->unlockablePriceBase) +
                               static_cast<std::int64_t>(_config->unlockablePriceIncrease) *
                                   (static_cast<std::int64_t>(UnlockedItemsAmount(type)) - 1);
    return static_cast<int>(
        std::clamp<std::int64_t>(price, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Does nothing when the category is sold out or the gold falls short. The id must be added before
// SelectItem, which refuses locked items. Listeners hear the selection first and the unlock
// second, both after the ids are saved.
void UnlockablesService::UnlockItem(EUnlockableType type) {
    const UnlockableConfig* next = _config->GetNextUnlockableToUnlock(type, UnlockedItemsAmount(type));
    if (next == nullptr)
        return;
    const int price = GetItemPrice(type);
    if (!_goldService->HasGold(price))
        return;
    _goldService->SpendGold(price);
    // An id that is already unlocked is not stored twice, yet the count still advances, so the
    // next purchase moves on to the following item.
    if (!IsItemUnlocked(*next))
        _unlockedItems.push_back(next->id);
    ++_unlockedItemsAmount[type];
    SaveUnlockedItems();
    SelectItem(*next);
    _onItemUnlocked.Raise(*next);
}

bool UnlockablesService::IsItemUnlocked(const UnlockableConfig& item) {
    return Contains(_unlockedItems, item.id);
}

// Keeps the address of the record it is given, so that record must outlive the selection.
// Selecting the current item again saves and raises the event again.
void UnlockablesService::SelectItem(const UnlockableConfig& item) {
    if (!IsItemUnlocked(item))
        return;
    _selectedItems[item.type] = &item;
    SaveSelectedItem(item);
    _onItemSelected.Raise(item);
}

// Compares addresses, not ids: a copy of the selected record reads as not selected, so callers
// should pass the config's own records.
bool UnlockablesService::IsItemSelected(const UnlockableConfig& item) {
    return GetSelectedItem(item.type) == &item;
}

const UnlockableConfig* UnlockablesService::GetSelectedItem(EUnlockableType type) {
    const auto found = _selectedItems.find(type);
    return found == _selectedItems.end() ? nullptr : found->second;
}

std::vector<const UnlockableConfig*> UnlockablesService::GetUnlockablesOfType(EUnlockableType type) {
    return _config->GetUnlockablesOfType(type);
}

void UnlockablesService::SaveUnlockedItems() {
    _prefs->SetString(UnlockablesPrefs::UnlockedItems, FormatUnlockedItems(_unlockedItems));
}

void UnlockablesService::SaveSelectedItem(const UnlockableConfig& item) {
    _prefs->SetString(SelectedItemKey(item.type), item.id);
}

}  // namespace game

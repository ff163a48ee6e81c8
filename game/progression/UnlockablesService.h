#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/interfaces/IUnlockablesService.h"

namespace engine {
class ContainerAccess;
class Prefs;
}  // namespace engine

namespace game {

class IGoldService;
struct UnlockablesConfig;

/// What the player owns of the catalogue and what is selected. Purchases unlock the next item of a
/// category's order at a price that rises with each one; the unlocked ids and each selection are
/// stored, and both the count of purchases and the selection come back from them at start-up.
class UnlockablesService final : public IUnlockablesService {
public:
    engine::Subscribable<const UnlockableConfig&>& OnItemUnlocked() override { return _onItemUnlocked; }
    engine::Subscribable<const UnlockableConfig&>& OnItemSelected() override { return _onItemSelected; }

    void UnlockItem(EUnlockableType type) override;
    bool IsItemUnlocked(const UnlockableConfig& item) override;
    int GetItemPrice(EUnlockableType type) override;
    void SelectItem(const UnlockableConfig& item) override;
    bool IsItemSelected(const UnlockableConfig& item) override;
    const UnlockableConfig* GetSelectedItem(EUnlockableType type) override;
    std::vector<const UnlockableConfig*> GetUnlockablesOfType(EUnlockableType type) override;

    /// Purchases made in the category, which is also the index of the next item to sell.
    int UnlockedItemsAmount(EUnlockableType type) const;
    /// The unlocked ids in the order they entered, the empty one included.
    const std::vector<std::string>& UnlockedItems() const { return _unlockedItems; }

    /// The store key of a category's selection ("None_Selected").
    static std::string SelectedItemKey(EUnlockableType type);
    /// The stored text split at every ";", empty fields kept, repeats dropped.
    static std::vector<std::string> ParseUnlockedItems(const std::string& stored);
    static std::string FormatUnlockedItems(const std::vector<std::string>& items);

private:
    friend class engine::ContainerAccess;

    void Construct(const UnlockablesConfig& config, IGoldService& goldService, engine::Prefs& prefs);
    void LoadAllItemsStatus();
    void RestoreCategory(EUnlockableType type);
    void SaveUnlockedItems();
    void SaveSelectedItem(const UnlockableConfig& item);

    engine::Event<const UnlockableConfig&> _onItemUnlocked;
    engine::Event<const UnlockableConfig&> _onItemSelected;
    const UnlockablesConfig* _config = nullptr;
    IGoldService* _goldService = nullptr;
    engine::Prefs* _prefs = nullptr;
    // Few items, kept in first-entered order, which is the order they are stored in.
    std::vector<std::string> _unlockedItems;
    std::map<EUnlockableType, const UnlockableConfig*> _selectedItems;
    std::map<EUnlockableType, int> _unlockedItemsAmount;
};

}  // namespace game

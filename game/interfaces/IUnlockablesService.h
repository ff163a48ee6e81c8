#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/shared/EUnlockableType.h"

namespace game {

struct UnlockableConfig;

/// The shop's catalogue: what is bought and what is selected, per category. Items are the authored
/// records themselves, so a selection is one particular record, not merely one with the same id.
class IUnlockablesService {
public:
    virtual ~IUnlockablesService() = default;

    virtual engine::Subscribable<const UnlockableConfig&>& OnItemUnlocked() = 0;
    virtual engine::Subscribable<const UnlockableConfig&>& OnItemSelected() = 0;

    /// Buys the category's next item in purchase order when the balance allows.
    virtual void UnlockItem(EUnlockableType type) = 0;
    virtual bool IsItemUnlocked(const UnlockableConfig& item) = 0;
    virtual int GetItemPrice(EUnlockableType type) = 0;
    /// Only an unlocked item can be selected.
    virtual void SelectItem(const UnlockableConfig& item) = 0;
    virtual bool IsItemSelected(const UnlockableConfig& item) = 0;
    /// Null when the category has no selection.
    virtual const UnlockableConfig* GetSelectedItem(EUnlockableType type) = 0;
    /// The category's items in catalogue order.
    virtual std::vector<const UnlockableConfig*> GetUnlockablesOfType(EUnlockableType type) = 0;
};

}  // namespace game

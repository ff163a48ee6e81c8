#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/progression/UnlockableConfig.h"
#include "game/shared/EUnlockableType.h"

namespace game {

/// The shop's catalogue: the items in display order, the order purchases unlock them in, and prices.
/// The lookups hand out the records themselves; `Init` must run again after either list changes.
struct UnlockablesConfig {
    /// The catalogue, in the shop's display order.
    std::vector<UnlockableConfig> unlockables;
    /// Which item each purchase unlocks. An entry equal to a catalogue item stands for that very item;
    /// the two lists need not agree.
    std::vector<UnlockableConfig> unlockablesOrder;
    /// Template id of a shop tile (an object carrying an UnlockableWidgetView).
    std::string widgetPrefab;
    /// With the step, fixes the price: base + step × (purchases made − 1).
    std::int32_t unlockablePriceBase = 1000;
    std::int32_t unlockablePriceIncrease = 500;

    UnlockablesConfig() = default;
    /// A copy builds its own lookups, which point into its own lists.
    UnlockablesConfig(const UnlockablesConfig& other);
    UnlockablesConfig& operator=(const UnlockablesConfig& other);

    /// Builds the per-category lists and defaults from the two lists.
    void Init();

    /// The category's catalogue items in display order; empty for a category with none.
    const std::vector<const UnlockableConfig*>& GetUnlockablesOfType(EUnlockableType type) const;
    /// The first catalogue item with this id; null when there is none.
    const UnlockableConfig* GetUnlockable(const std::string& id) const;
    /// The category's `currentlyUnlocked`-th item in purchase order; null past the end.
    const UnlockableConfig* GetNextUnlockableToUnlock(EUnlockableType type, int currentlyUnlocked) const;
    /// The category's items in purchase order.
    const std::vector<const UnlockableConfig*>& GetUnlockablesOrderOfType(EUnlockableType type) const;
    /// The category's first item in purchase order; null when it has none.
    const UnlockableConfig* GetDefaultUnlockableOfType(EUnlockableType type) const;

private:
    std::map<EUnlockableType, const UnlockableConfig*> _defaultUnlockables;
    std::map<EUnlockableType, std::vector<const UnlockableConfig*>> _cachedUnlockables;
    std::map<EUnlockableType, std::vector<const UnlockableConfig*>> _cachedUnlockablesOrder;
};

BOOST_DESCRIBE_STRUCT(UnlockablesConfig, (),
                      (unlockables, unlockablesOrder, widgetPrefab, unlockablePriceBase,
                       unlockablePriceIncrease))

}  // namespace game

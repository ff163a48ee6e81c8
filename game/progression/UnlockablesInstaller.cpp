/*
 * Wires the unlockables catalogue and service into the container, and supplies the checks on the
 * authored catalogue. Limits states hard rules, mainly that ids survive being joined with ";" in
 * the store. Disagreements only describes mismatches between the two lists as text.
 */
#include "game/progression/UnlockablesInstaller.h"

#include <algorithm>
#include <set>

#include "engine/di/Container.h"
#include "engine/prefs/Prefs.h"
#include "game/interfaces/IGoldService.h"
#include "game/progression/UnlockablesService.h"

namespace game {

namespace {

// A set insertion that reports an existing entry reveals a repeated id, so one pass covers both
// rules. An empty list passes.
bool IdsAreStorable(const std::vector<UnlockableConfig>& items) {
    std::set<std::string> seen;
    for (const UnlockableConfig& item : items)
        if (item.id.find(';') != std::string::npos || !seen.insert(item.id).second)
            return false;
    return true;
}

bool HoldsId(const std::vector<UnlockableConfig>& items, const std::string& id) {
    return std::any_of(items.begin(), items.end(),
                       [&id](const UnlockableConfig& item) { return item.id == id; });
}

}  // namespace

void UnlockablesInstaller::InstallBindings(engine::Container& container) {
    // The lookups must exist before the service is made, because it reads the purchase order while
    // it is being constructed.
    config.Init();
    container.BindInstance(config);
    container.Bind<IUnlockablesService, UnlockablesService>().Eager();
}

std::vector<engine::AssetCheck> UnlockablesInstaller::NamedAssets() {
    return {engine::AssetCheck{"widgetPrefab", "template", {}},
            engine::AssetCheck{"unlockables.storeImage", "picture", {}},
            engine::AssetCheck{"unlockablesOrder.storeImage", "picture", {}}};
}

engine::FieldLimits<UnlockablesConfig> UnlockablesInstaller::Limits() {
    using C = UnlockablesConfig;
    return engine::FieldLimits<C>()
        .Holds(&C::unlockables, &IdsAreStorable, "must hold each id once, none with a \";\" in it")
        .Holds(
            &C::unlockablesOrder,
            [](const std::vector<UnlockableConfig>& order) {
                // Repeated ids are accepted here, unlike in the catalogue; only the separator is
                // refused.
                return std::none_of(order.begin(), order.end(), [](const UnlockableConfig& item) {
                    return item.id.find(';') != std::string::npos;
                });
            },
            "must name no id with a \";\" in it")
        .AtLeast(&C::unlockablePriceBase, 0)
        .AtLeast(&C::unlockablePriceIncrease, 0);
}

// Checks both directions: with tiles a, b and order b, c, it reports c as bought without a tile,
// then a as never unlocked, joined by "; ".
std::string UnlockablesInstaller::Disagreements(const UnlockablesConfig& config) {
    std::string text;
    const auto add = [&text](const std::string& sentence) { text += (text.empty() ? "" : "; ") + sentence; };
    for (const UnlockableConfig& item : config.unlockablesOrder)
        if (!HoldsId(config.unlockables, item.id))
            add("\"" + item.id + "\" can be bought but the shop shows no tile for it");
    for (const UnlockableConfig& item : config.unlockables)
        if (!HoldsId(config.unlockablesOrder, item.id))
            add("\"" + item.id + "\" has a tile but no purchase unlocks it");
    return text;
}

}  // namespace game

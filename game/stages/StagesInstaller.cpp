/*
 * Picks the stage set to play, binds its stages for the stage service and states the limits that
 * authored sets must meet. ChosenSet does the picking for InstallBindings. Limits builds its rules
 * from the inside out: gate, stage, set, then the installer itself.
 */
#include "game/stages/StagesInstaller.h"

#include <algorithm>
#include <string>

#include "engine/di/Container.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/shared/AssetKinds.h"
#include "game/stages/StagesService.h"

namespace game {

StagesSet* StagesInstaller::ChosenSet() {
    // Must come first, because calling front() on an empty vector is undefined.
    if (stagesSets.empty())
        return nullptr;
    // The first match wins, so a later set with the same setId is never picked.
    for (auto& set : stagesSets)
        if (set.setId == currentSetId)
            return &set;
    return &stagesSets.front();
}

std::vector<engine::AssetCheck> StagesInstaller::NamedAssets() {
    return {engine::AssetCheck{"stagesSets.stages.stageScene", asset::kScene, {}}};
}

engine::FieldLimits<StagesInstaller> StagesInstaller::Limits() {
    // An empty list passes, since all_of holds for no elements, so a stage may have no red lights.
    // Both ends are included: 0 and 1000 pass, -1 and 1001 do not.
    auto countsInRange = [](const std::vector<int>& counts) {
        return std::all_of(counts.begin(), counts.end(),
                           [](int n) { return n >= 0 && n <= kMaxRedLightRows; });
    };
    const auto stage =
        engine::FieldLimits<StageConfig>()
            .AtMostItems(&StageConfig::gates, kMaxGatesPerStage)
            .AtMostItems(&StageConfig::gateCountsUntilRedLight, kMaxRedLightsPerStage)
            .Holds(&StageConfig::gateCountsUntilRedLight, countsInRange,
                   "must hold row counts within 0.." + std::to_string(kMaxRedLightRows))
            .Within(&StageConfig::rivalSuccessRate, -1.0f, 1.0f)
            .Within(&StageConfig::rivalStartCount, 1, kMaxRivalStartCount)
            // A stage without gates has nothing to choose. An odd count is allowed: the
            // last row then holds one gate, as several authored stages end.
            .NotEmpty(&StageConfig::gates)
            .Each(&StageConfig::gates, engine::FieldLimits<GateDefinition>()
                                           .AtLeast(&GateDefinition::value, 0)
                                           .Across(
                                               &GateDefinition::value,
                                               [](const GateDefinition& gate) {
                                                   // Only the pair is refused: 0 is accepted for Add,
                                                   // Subtract and Multiply, while Divide needs at least
                                                   // 1, negative values having failed the rule above.
                                                   return gate.type != GateType::Divide || gate.value != 0;
                                               },
                                               "a Divide gate by 0 would empty the crowd whoever takes it"));
    return engine::FieldLimits<StagesInstaller>()
        .NotEmpty(&StagesInstaller::stagesSets)
        .Across(
            &StagesInstaller::currentSetId,
            [](const StagesInstaller& r) {
                // Stricter than ChosenSet: with sets "A" and "B", a currentSetId of "C" breaks
                // this rule although ChosenSet would still return "A".
                return std::any_of(r.stagesSets.begin(), r.stagesSets.end(),
                                   [&](const StagesSet& set) { return set.setId == r.currentSetId; });
            },
            "names no set of \"stagesSets\"")
        .Each(&StagesInstaller::stagesSets, engine::FieldLimits<StagesSet>()
                                                .NotEmpty(&StagesSet::stages)
                                                .AtMostItems(&StagesSet::stages, kMaxStagesPerSet)
                                                .Each(&StagesSet::stages, stage));
}

void StagesInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IStagesService, StagesService>();
    // With no set nothing is bound, and composition fails for every service that asks for the list.
    if (StagesSet* set = ChosenSet())
        container.BindInstance<std::vector<StageConfig>>(set->stages);
}

}  // namespace game

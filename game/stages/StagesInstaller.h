#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"
#include "engine/di/Installer.h"
#include "game/stages/StagesSet.h"

namespace game {

/// Binds the stage service and the stage list of the chosen set.
class StagesInstaller final : public engine::Installer {
public:
    /// Name of the set to play; the first set stands in when none has this name.
    std::string currentSetId = "Control";
    std::vector<StagesSet> stagesSets;

    void InstallBindings(engine::Container& container) override;

    /// The set that InstallBindings binds; null when there is none.
    StagesSet* ChosenSet();

    /// The stage scenes the sets name, checked when the stages load.
    static std::vector<engine::AssetCheck> NamedAssets();
    /// Ceilings of what one stage may ask the game to make, checked when the stages load.
    static constexpr std::size_t kMaxStagesPerSet = 1000;
    static constexpr std::size_t kMaxGatesPerStage = 500;
    static constexpr std::size_t kMaxRedLightsPerStage = 64;
    static constexpr int kMaxRedLightRows = 1000;
    /// As many as the largest crowd pool the game makes.
    static constexpr int kMaxRivalStartCount = 1000;

    /// At least one set, no set without a stage, and no stage past the ceilings above.
    static engine::FieldLimits<StagesInstaller> Limits();
};

BOOST_DESCRIBE_STRUCT(StagesInstaller, (), (currentSetId, stagesSets))

}  // namespace game

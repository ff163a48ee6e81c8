#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"
#include "game/presentation/CameraStateConfig.h"

namespace game {

/// The camera rig and the states it eases between, one per phase of a stage.
struct CameraConfig {
    /// Ids are unique; the game asks for "MainMenu", "Gameplay", "Clashing", "StageFinishedSuccess" and
    /// "StageFinishedFailure".
    std::vector<CameraStateConfig> cameraStates;
    /// Template id of the rig (an object carrying a CameraView).
    std::string cameraViewPrefab = "CameraRig";

    /// The state with this id, or null after an error line naming the id.
    const CameraStateConfig* GetCameraForState(const std::string& stateId) const;

    /// What the record must hold to be loaded at all, checked as content loads and on every edit.
    static engine::FieldLimits<CameraConfig> Limits();
    /// The fields that name assets (list indices left out), checked as content loads.
    static std::vector<engine::AssetCheck> NamedAssets();

private:
    // Built on first use and kept; holds places in cameraStates so a copied record stays valid.
    mutable std::optional<std::unordered_map<std::string, std::size_t>> _statesDictionary;
};

BOOST_DESCRIBE_STRUCT(CameraConfig, (), (cameraStates, cameraViewPrefab))

}  // namespace game

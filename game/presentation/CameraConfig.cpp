/*
 * Finds authored camera states by id and declares the rules a camera record must meet before it is
 * used. The first lookup builds an index from id to place in the list, and later lookups reuse it.
 * The limits of a single state are applied to each entry of the list, next to a check on the list
 * as a whole. A lookup can still fail, so callers have to handle null.
 */
#include "game/presentation/CameraConfig.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/presentation/CameraStateConfig.h"
#include "game/shared/AssetKinds.h"

namespace game {

const CameraStateConfig* CameraConfig::GetCameraForState(const std::string& stateId) const {
    if (!_statesDictionary) {
        _statesDictionary.emplace();
        // emplace keeps the first entry for a repeated id: with ids A, B, A, looking up A gives
        // place 0.
        for (std::size_t i = 0; i < cameraStates.size(); ++i)
            _statesDictionary->emplace(cameraStates[i].stateId, i);
    }
    const auto found = _statesDictionary->find(stateId);
    // The place is checked against the current size too, so an index built when the list was
    // longer cannot read past its end.
    if (found == _statesDictionary->end() || found->second >= cameraStates.size()) {
        engine::log::Error(
            "[CAMERA] Missing camera state of id: {}. Please add a config file of that state before trying "
            "to use it.",
            stateId);
        return nullptr;
    }
    // Points into the vector, so the result holds only while cameraStates is neither resized nor
    // replaced.
    return &cameraStates[found->second];
}

namespace {

// Every state the game eases the rig to, so none is first found missing in play.
bool HoldsEveryAskedState(const std::vector<CameraStateConfig>& states) {
    // Extra states are accepted; an empty list fails on the first id.
    for (const char* id :
         {"MainMenu", "Gameplay", "Clashing", "StageFinishedSuccess", "StageFinishedFailure"})
        if (std::none_of(states.begin(), states.end(),
                         [id](const CameraStateConfig& s) { return s.stateId == id; }))
            return false;
    return true;
}

}  // namespace

engine::FieldLimits<CameraStateConfig> CameraStateConfig::Limits() {
    using engine::FieldLimits;
    // A rate of 0 passes and leaves that part where it is. Clipping is strict on both sides: (0.1,
    // 100) passes, while (0, 100) and (5, 5) are refused.
    return FieldLimits<CameraStateConfig>()
        .AtLeast(&CameraStateConfig::movementChangeSpeed, 0.0f)
        .AtLeast(&CameraStateConfig::distanceChangeSpeed, 0.0f)
        .AtLeast(&CameraStateConfig::rotationChangeSpeed, 0.0f)
        .Holds(
            &CameraStateConfig::clipping, [](const engine::Vec2& c) { return c.x > 0.0f && c.x < c.y; },
            "must have 0 < near (x) < far (y)")
        .AtLeast(&CameraStateConfig::clippingChangeSpeed, 0.0f)
        .Within(&CameraStateConfig::fieldOfView, 0.0f, 180.0f)
        .AtLeast(&CameraStateConfig::fieldOfViewChangeSpeed, 0.0f);
}

engine::FieldLimits<CameraConfig> CameraConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<CameraConfig>()
        .Holds(&CameraConfig::cameraStates, &HoldsEveryAskedState,
               "must hold the states MainMenu, Gameplay, Clashing, StageFinishedSuccess and "
               "StageFinishedFailure")
        .Each(&CameraConfig::cameraStates, CameraStateConfig::Limits());
}

std::vector<engine::AssetCheck> CameraConfig::NamedAssets() {
    return {
        {"cameraViewPrefab", asset::kTemplate, {}},
    };
}

}  // namespace game

/*
 * Looks camera states up by id through an index built on the first call.
 */
#include "game/presentation/CameraConfig.h"

#include "engine/core/Log.h"

namespace game {

const CameraStateConfig* CameraConfig::GetCameraForState(const std::string& stateId) const {
    if (!_statesDictionary) {
        _statesDictionary.emplace();
        // emplace keeps an existing entry, so of two states sharing an id the earlier one wins.
        for (std::size_t i = 0; i < cameraStates.size(); ++i)
            _statesDictionary->emplace(cameraStates[i].stateId, i);
    }
    const auto found = _statesDictionary->find(stateId);
    // The range test covers a list that shrank after the index was built.
    if (found == _statesDictionary->end() || found->second >= cameraStates.size()) {
        engine::log::Error(
            "[CAMERA] Missing camera state of id: {}. Please add a config file of that state before trying "
            "to use it.",
            stateId);
        return nullptr;
    }
    return &cameraStates[found->second];
}

}  // namespace game

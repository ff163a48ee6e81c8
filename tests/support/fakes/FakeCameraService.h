/*
 * Records each camera change in a list of its own kind, in call order, for the test to check
 * afterwards. Nothing is applied to `view`, so a request has no effect here.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/interfaces/ICameraService.h"

namespace test {

/// Remembers every change it is handed; the rig is whatever the test puts in `view`.
class FakeCameraService : public game::ICameraService {
public:
    game::CameraView* CameraView() const override { return view; }
    // Stays null even after ChangeCameraState, which only appends the id to `states`.
    const game::CameraStateConfig* CurrentState() const override { return nullptr; }
    void ChangeDistanceMultiplier(float value) override { multipliers.push_back(value); }
    void ChangeOffset(const engine::Vec3& offset) override { offsets.push_back(offset); }
    void ChangeCameraState(const std::string& stateId) override { states.push_back(stateId); }
    void SetCenter(const engine::Vec3& center) override { centers.push_back(center); }

    // Borrowed from the test, and null until it sets one.
    game::CameraView* view = nullptr;
    std::vector<float> multipliers;
    std::vector<engine::Vec3> offsets;
    std::vector<std::string> states;
    std::vector<engine::Vec3> centers;
};

}  // namespace test

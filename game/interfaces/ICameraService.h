#pragma once

#include <string>

#include "engine/core/Math.h"

namespace game {

class CameraView;
struct CameraStateConfig;

/// The camera rig that eases between authored states around the crowd.
class ICameraService {
public:
    virtual ~ICameraService() = default;

    /// The rig exists once the service is constructed; the environment reads it in its Construct.
    virtual ::game::CameraView* CameraView() const = 0;
    /// Null until a state is chosen, and after a change to an id that names no state.
    virtual const CameraStateConfig* CurrentState() const = 0;

    virtual void ChangeDistanceMultiplier(float distanceMultiplier) = 0;
    virtual void ChangeOffset(const engine::Vec3& offset) = 0;
    virtual void ChangeCameraState(const std::string& stateId) = 0;
    virtual void SetCenter(const engine::Vec3& center) = 0;
};

}  // namespace game

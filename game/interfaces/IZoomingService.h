#pragma once

namespace game {

/// Pulls the camera back as the two crowds draw apart.
class IZoomingService {
public:
    virtual ~IZoomingService() = default;

    virtual float ZoomingStep() const = 0;
};

}  // namespace game

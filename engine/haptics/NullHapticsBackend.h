#pragma once

#include <vector>

#include "engine/haptics/HapticRequest.h"
#include "engine/haptics/HapticsBackend.h"

namespace engine {

/// No device: nothing rumbles, and every request is kept for tests. Unsupported unless made to
/// stand in for a device that has haptics.
class NullHapticsBackend final : public HapticsBackend {
public:
    explicit NullHapticsBackend(bool supported = false) : _supported(supported) {}

    bool IsSupported() const override { return _supported; }
    /// Keeps the request; true only when standing in for a device.
    bool Rumble(float strength, float seconds) override;

    const std::vector<HapticRequest>& Requests() const { return _requests; }
    void Clear() { _requests.clear(); }

private:
    bool _supported;
    std::vector<HapticRequest> _requests;
};

}  // namespace engine

#pragma once

namespace engine {

/// One rumble asked of the null haptics backend.
struct HapticRequest {
    float strength = 0.0f;
    float seconds = 0.0f;
};

}  // namespace engine

/*
 * Records each request, then answers with the support flag set at construction.
 */
#include "engine/haptics/NullHapticsBackend.h"

namespace engine {

bool NullHapticsBackend::Rumble(float strength, float seconds) {
    _requests.push_back(HapticRequest{strength, seconds});
    return _supported;
}

}  // namespace engine

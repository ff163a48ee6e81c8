#include <emscripten.h>

#include <cmath>

#include "engine/haptics/SdlHapticsBackend.h"

#include "engine/core/Log.h"

namespace engine {

// In the page the phone's vibrator is the browser's: navigator.vibrate takes a length in
// milliseconds and has no strength, so a weak rumble is a short one.
struct SdlHapticsBackend::Impl {
    bool supported = false;
    std::string deviceName;
};

SdlHapticsBackend::SdlHapticsBackend() : _impl(std::make_unique<Impl>()) {
    Rescan();
}

SdlHapticsBackend::~SdlHapticsBackend() = default;

bool SdlHapticsBackend::IsSupported() const {
    return _impl->supported;
}

bool SdlHapticsBackend::Rumble(float strength, float seconds) {
    if (!_impl->supported)
        return false;
    const int milliseconds = static_cast<int>(std::lround(seconds * 1000.0f * std::sqrt(strength)));
    if (milliseconds <= 0)
        return false;
    return EM_ASM_INT({ return navigator.vibrate($0) ? 1 : 0; }, milliseconds) != 0;
}

void SdlHapticsBackend::Rescan() {
    _impl->supported =
        EM_ASM_INT({
            return typeof navigator != "undefined" && typeof navigator.vibrate == "function" ? 1 : 0;
        }) != 0;
    _impl->deviceName = _impl->supported ? "the page's vibration" : "";
    // Said as the native backend says it, so a player's log reads the same in the page.
    if (_impl->supported) {
        log::Info("Haptics: rumble through '{}'", _impl->deviceName);
    } else {
        log::Info("Haptics: no device that can rumble; vibration is unsupported");
    }
}

const std::string& SdlHapticsBackend::DeviceName() const {
    return _impl->deviceName;
}

}  // namespace engine

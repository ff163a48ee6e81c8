/*
 * Finds one device that can rumble through SDL and sends requests to it. Construction starts the
 * two SDL subsystems and runs Rescan, which drops the current device, tries haptic devices first
 * and then game controllers. IsSupported, Rumble and DeviceName read the result from Impl, where
 * at most one of the two device handles is set.
 */
#include "engine/haptics/SdlHapticsBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine {

struct SdlHapticsBackend::Impl {
    void Close();
    bool OpenHaptic();
    bool OpenController();

    bool hapticSubsystem = false;
    bool controllerSubsystem = false;
    SDL_Haptic* haptic = nullptr;
    SDL_GameController* controller = nullptr;
    std::string deviceName;
};

void SdlHapticsBackend::Impl::Close() {
    if (haptic) {
        SDL_HapticClose(haptic);
        haptic = nullptr;
    }
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    deviceName.clear();
}

bool SdlHapticsBackend::Impl::OpenHaptic() {
    // A subsystem that failed to start gives no iterations, and so does a negative count, which is
    // how SDL reports an error.
    for (int i = 0; hapticSubsystem && i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        // SDL needs the rumble initialised before SDL_HapticRumblePlay. A device that passes stays
        // open for later requests; one that fails is closed below.
        if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            haptic = device;
            const char* name = SDL_HapticName(i);
            deviceName = name ? name : "haptic device";
            return true;
        }
        if (device) {
            SDL_HapticClose(device);
        }
    }
    return false;
}

bool SdlHapticsBackend::Impl::OpenController() {
    for (int i = 0; controllerSubsystem && i < SDL_NumJoysticks(); ++i) {
        // Joysticks without a controller mapping cannot be opened through the game controller API.
        if (!SDL_IsGameController(i)) {
            continue;
        }
        SDL_GameController* device = SDL_GameControllerOpen(i);
        if (device && SDL_GameControllerHasRumble(device) == SDL_TRUE) {
            controller = device;
            const char* name = SDL_GameControllerName(device);
            deviceName = name ? name : "game controller";
            return true;
        }
        if (device) {
            SDL_GameControllerClose(device);
        }
    }
    return false;
}

SdlHapticsBackend::SdlHapticsBackend() : _impl(std::make_unique<Impl>()) {
    // Each on its own: a machine without haptic devices may still have a controller.
    _impl->hapticSubsystem = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    _impl->controllerSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    Rescan();
}

SdlHapticsBackend::~SdlHapticsBackend() {
    // The device is closed while its subsystem still runs. Each subsystem is quit just if its
    // start succeeded, because SDL counts starts and quits.
    _impl->Close();
    if (_impl->controllerSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    if (_impl->hapticSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

void SdlHapticsBackend::Rescan() {
    _impl->Close();
    // The short circuit keeps a controller from being opened once a haptic device is found.
    if (_impl->OpenHaptic() || _impl->OpenController()) {
        log::Info("Haptics: rumble through '{}'", _impl->deviceName);
    } else {
        log::Info("Haptics: no device that can rumble; vibration is unsupported");
    }
}

bool SdlHapticsBackend::IsSupported() const {
    return _impl->haptic != nullptr || _impl->controller != nullptr;
}

bool SdlHapticsBackend::Rumble(float strength, float seconds) {
    // 0.02 s becomes 20 ms; 0.0004 s rounds to 0 and is raised to 1 ms.
    const auto ms = static_cast<Uint32>(std::max(1L, std::lround(seconds * 1000.0f)));
    if (_impl->haptic) {
        return SDL_HapticRumblePlay(_impl->haptic, strength, ms) == 0;
    }
    if (_impl->controller) {
        // Scales to the 16-bit motor range: 0.5 gives 32767.5, rounded to 32768, and 1 gives
        // 65535. Both motors get the same value.
        const auto motor = static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF));
        return SDL_GameControllerRumble(_impl->controller, motor, motor, ms) == 0;
    }
    return false;
}

const std::string& SdlHapticsBackend::DeviceName() const {
    return _impl->deviceName;
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/haptics/HapticsBackend.h"

namespace engine {

/// Rumble through SDL: the first haptic device that can rumble (a phone's vibrator is one), else the
/// first game controller with rumble motors. Supported exactly when one was found; without one
/// every request does nothing.
class SdlHapticsBackend final : public HapticsBackend {
public:
    SdlHapticsBackend();
    ~SdlHapticsBackend() override;
    SdlHapticsBackend(const SdlHapticsBackend&) = delete;
    SdlHapticsBackend& operator=(const SdlHapticsBackend&) = delete;

    bool IsSupported() const override;
    bool Rumble(float strength, float seconds) override;

    /// Looks for a device again, after one was plugged in or out (the platform's event pump has
    /// to have run for SDL to know).
    void Rescan();
    /// The device that rumbles; empty when there is none.
    const std::string& DeviceName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine

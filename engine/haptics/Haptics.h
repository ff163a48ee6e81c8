#pragma once

#include <memory>

namespace engine {

class HapticsBackend;

/// Vibration: whether the device can, and one rumble of a strength for a time. The engine owns one
/// (`Engine::GetHaptics`) with the null backend (unsupported) until the app sets a real one. A
/// pattern is the caller's choice of strength and length: a light tap is about (0.3, 0.02 s), a
/// heavy one (1, 0.08 s); a new rumble replaces the one still running.
class Haptics {
public:
    /// With the null backend.
    Haptics();
    explicit Haptics(std::unique_ptr<HapticsBackend> backend);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    HapticsBackend& Backend() { return *_backend; }
    /// Null restores the null backend.
    void SetBackend(std::unique_ptr<HapticsBackend> backend);

    /// A rumble-capable device is present.
    bool IsSupported() const;
    /// `strength` [Limit: 0..1] is clamped; `seconds` [Limit: > 0]. A request that is not a number,
    /// or not longer than 0, is refused with a warning. Does not fall back to anything on a device
    /// without haptics. True when the device rumbled.
    bool Play(float strength, float seconds);

private:
    std::unique_ptr<HapticsBackend> _backend;
};

}  // namespace engine

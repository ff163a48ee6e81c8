#pragma once

namespace engine {

/// A device that rumbles. `Haptics` checks the request before it gets here.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;

    /// A rumble-capable device is present.
    virtual bool IsSupported() const = 0;
    /// `strength` 0..1, `seconds` > 0. False when nothing rumbled.
    virtual bool Rumble(float strength, float seconds) = 0;
};

}  // namespace engine

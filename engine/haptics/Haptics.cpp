/*
 * Checks each rumble request and hands it to the owned backend, which the constructors and
 * SetBackend keep non-null by putting a NullHapticsBackend in place of null.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/haptics/NullHapticsBackend.h"

namespace engine {

Haptics::Haptics() : Haptics(nullptr) {}

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<NullHapticsBackend>()) {}

Haptics::~Haptics() = default;

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullHapticsBackend>();
}

bool Haptics::IsSupported() const {
    return _backend->IsSupported();
}

bool Haptics::Play(float strength, float seconds) {
    // NaN is not <= 0, so the finite check has to catch it; a finite strength of 1.5 passes here
    // and is clamped to 1.
    if (!std::isfinite(strength) || !std::isfinite(seconds) || seconds <= 0.0f) {
        log::Warning(
            "Haptics.Play: strength {:f} for {:f} s is not a rumble; give a strength from 0 to 1 and more "
            "than 0 seconds",
            strength, seconds);
        return false;
    }
    return _backend->Rumble(std::clamp(strength, 0.0f, 1.0f), seconds);
}

}  // namespace engine

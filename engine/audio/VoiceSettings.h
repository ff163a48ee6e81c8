#pragma once

namespace engine {

/// How a backend plays one voice. `volume` is final: the source's volume, the one-shot's scale and
/// the clip kind's volume multiplied. A muted voice keeps playing, silently.
struct VoiceSettings {
    bool loop = false;
    bool muted = false;
    /// [Limit: 0..1]
    float volume = 1.0f;
};

}  // namespace engine

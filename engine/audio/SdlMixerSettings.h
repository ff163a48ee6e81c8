#pragma once

#include <string>

namespace engine {

/// How the mixer opens the sound device.
struct SdlMixerSettings {
    /// Where Debian's `timgm6mb-soundfont` puts its General MIDI soundfont.
    static constexpr const char* kDebianSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

    /// General MIDI soundfont (.sf2) that renders music; empty or missing leaves music silent.
    std::string soundFont;
    /// Samples per second of the device.
    int frequency = 44100;
    /// Sample frames per device buffer: the delay between a tap and its sound. [Limit: >= 256]
    int bufferFrames = 1024;
    /// Effects that can sound at once; one more is dropped. [Limit: >= 1]
    int channels = 32;
};

}  // namespace engine

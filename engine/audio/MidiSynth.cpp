#include "engine/audio/MidiSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <fstream>
#include <mutex>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The synthesiser's own level is 0.2; full volume is 1.2, as the mixer's MIDI music had it.
constexpr float kFullGain = 1.2f;
// Voices sounding at once: the busiest theme reaches 64 with its release tails, the default is 256.
constexpr int kPolyphony = 96;

// The range 0 to 1 is scaled to 0 to 1.2, so 0.5 gives 0.6.
float Gain(float volume) {
    return std::clamp(volume, 0.0f, 1.0f) * kFullGain;
}

}  // namespace

struct MidiSynth::Impl {
    // Frees users before what they use: player, synthesiser, settings. The null tests let Create
    // return at a half-built stage.
    ~Impl() {
        if (player)
            delete_fluid_player(player);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }

    // Fill runs on the mixer's thread; a theme is exchanged under the same lock.
    mutable std::mutex lock;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
};

MidiSynth::MidiSynth(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
MidiSynth::~MidiSynth() = default;

std::unique_ptr<MidiSynth> MidiSynth::Create(const std::string& soundFont, int frequency) {
    // A pipe or a device named as the soundfont would block or never end inside the synthesiser.
    if (soundFont.empty()) {
        log::Warning("Audio: no soundfont given; music is silent, effects still play");
        return nullptr;
    }
    if (std::string problem;
        !CheckReadableFile(soundFont, problem) || !std::ifstream(soundFont, std::ios::binary).good()) {
        log::Warning("Audio: cannot read the soundfont '{}' ({}); music is silent, effects still play",
                     soundFont, problem.empty() ? "cannot be opened" : problem);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = new_fluid_settings();
    if (!impl->settings) {
        log::Warning("Audio: the MIDI synthesiser cannot start; music is silent, effects still play");
        return nullptr;
    }
    fluid_settings_setnum(impl->settings, "synth.sample-rate", static_cast<double>(frequency));
    // Only the instruments a theme selects are read into memory, not the whole soundfont's samples.
    fluid_settings_setint(impl->settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(impl->settings, "synth.polyphony", kPolyphony);
    impl->synth = new_fluid_synth(impl->settings);
    if (!impl->synth) {
        log::Warning("Audio: the MIDI synthesiser cannot start; music is silent, effects still play");
        return nullptr;
    }
    if (fluid_synth_sfload(impl->synth, soundFont.c_str(), 1) == FLUID_FAILED) {
        log::Warning("Audio: cannot load the soundfont '{}'; music is silent, effects still play", soundFont);
        return nullptr;
    }
    fluid_synth_set_gain(impl->synth, Gain(1.0f));
    return std::unique_ptr<MidiSynth>(new MidiSynth(std::move(impl)));
}

bool MidiSynth::Play(const std::string&, std::shared_ptr<const std::string> midi, bool loop, float volume) {
    Impl& impl = *_impl;
    std::lock_guard guard(impl.lock);
    if (impl.player) {
        delete_fluid_player(impl.player);
        impl.player = nullptr;
    }
    // What the last theme left sounding stops with it.
    fluid_synth_system_reset(impl.synth);
    fluid_synth_set_gain(impl.synth, Gain(volume));
    if (!midi || midi->empty())
        return false;
    impl.player = new_fluid_player(impl.synth);
    if (!impl.player)
        return false;
    if (fluid_player_add_mem(impl.player, midi->data(), midi->size()) != FLUID_OK ||
        fluid_player_set_loop(impl.player, loop ? -1 : 1) != FLUID_OK ||
        fluid_player_play(impl.player) != FLUID_OK) {
        delete_fluid_player(impl.player);
        impl.player = nullptr;
        return false;
    }
    return true;
}

void MidiSynth::Stop() {
    Impl& impl = *_impl;
    std::lock_guard guard(impl.lock);
    if (impl.player) {
        delete_fluid_player(impl.player);
        impl.player = nullptr;
    }
    fluid_synth_system_reset(impl.synth);
}

void MidiSynth::SetVolume(float volume) {
    Impl& impl = *_impl;
    std::lock_guard guard(impl.lock);
    fluid_synth_set_gain(impl.synth, Gain(volume));
}

bool MidiSynth::IsPlaying() const {
    const Impl& impl = *_impl;
    std::lock_guard guard(impl.lock);
    return impl.player && fluid_player_get_status(impl.player) == FLUID_PLAYER_PLAYING;
}

void MidiSynth::Fill(std::int16_t* frames, int count) {
    Impl& impl = *_impl;
    std::lock_guard guard(impl.lock);
    if (!impl.player) {
        // The count is in frames of two samples, so 512 frames clear 1024 values.
        std::fill(frames, frames + static_cast<std::ptrdiff_t>(count) * 2, std::int16_t{0});
        return;
    }
    // Left samples go to offsets 0, 2, 4 and right ones to 1, 3, 5. A player that has reached its
    // end still comes here, so release tails ring out.
    fluid_synth_write_s16(impl.synth, count, frames, 0, 2, frames, 1, 2);
}

}  // namespace engine

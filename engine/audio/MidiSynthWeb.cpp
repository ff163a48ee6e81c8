#include "engine/audio/MidiSynth.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using Samples = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// Where the page keeps a theme's rendering: beside its MIDI file, under the same name.
std::string RenderingOf(const std::string& midiFile) {
    return std::filesystem::path(midiFile).replace_extension(".ogg").string();
}

}  // namespace

// The page has no synthesiser (FluidSynth needs glib): each theme was rendered to OGG with the game's
// soundfont when the page was built, and is decoded here once, in the mixer's own format, the first
// time it plays. The mixer's music stream is filled from those samples as it is from the synthesiser
// natively, so the backend plays either the same way.
struct MidiSynth::Impl {
    // By MIDI file; a rendering that failed stays empty, and is said so once.
    std::unordered_map<std::string, Samples> renderings;
    const Mix_Chunk* playing = nullptr;
    std::string playingFile;
    bool heard = false;
    std::size_t position = 0;
    bool loop = false;
    float volume = 1.0f;
};

MidiSynth::MidiSynth(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
MidiSynth::~MidiSynth() = default;

std::unique_ptr<MidiSynth> MidiSynth::Create(const std::string&, int) {
    return std::unique_ptr<MidiSynth>(new MidiSynth(std::make_unique<Impl>()));
}

bool MidiSynth::Play(const std::string& file, std::shared_ptr<const std::string>, bool loop, float volume) {
    Impl& impl = *_impl;
    impl.playing = nullptr;
    auto found = impl.renderings.find(file);
    if (found == impl.renderings.end()) {
        const std::string rendering = RenderingOf(file);
        Samples samples(Mix_LoadWAV(rendering.c_str()));
        if (!samples || samples->alen < 4) {
            log::Warning("Audio: cannot decode the theme's rendering '{}' ({}); it stays silent", rendering,
                         samples ? "no samples" : Mix_GetError());
            samples.reset();
        }
        found = impl.renderings.emplace(file, std::move(samples)).first;
    }
    if (!found->second)
        return false;
    impl.playing = found->second.get();
    impl.playingFile = file;
    impl.heard = false;
    impl.position = 0;
    impl.loop = loop;
    impl.volume = std::clamp(volume, 0.0f, 1.0f);
    return true;
}

void MidiSynth::Stop() {
    _impl->playing = nullptr;
}

void MidiSynth::SetVolume(float volume) {
    _impl->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool MidiSynth::IsPlaying() const {
    return _impl->playing != nullptr;
}

void MidiSynth::Fill(std::int16_t* frames, int count) {
    Impl& impl = *_impl;
    std::int16_t* out = frames;
    std::size_t wanted = static_cast<std::size_t>(count) * 2;
    bool sounded = false;
    while (wanted > 0 && impl.playing) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(impl.playing->abuf);
        const std::size_t total = impl.playing->alen / sizeof(std::int16_t) / 2 * 2;
        const std::size_t take = std::min(wanted, total - impl.position);
        for (std::size_t i = 0; i < take; ++i) {
            const std::int16_t sample = samples[impl.position + i];
            out[i] = static_cast<std::int16_t>(std::lround(sample * impl.volume));
            sounded = sounded || out[i] != 0;
        }
        out += take;
        wanted -= take;
        impl.position += take;
        if (impl.position >= total) {
            impl.position = 0;
            if (!impl.loop)
                impl.playing = nullptr;
        }
    }
    std::fill(out, out + wanted, std::int16_t{0});
    // Said once per start, so the page's tests can tell the music reaches the speakers.
    if (sounded && !impl.heard) {
        impl.heard = true;
        log::Info("Audio: the theme '{}' sounds", impl.playingFile);
    }
}

}  // namespace engine

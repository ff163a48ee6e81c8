/*
 * Plays effects on SDL2_mixer channels and music through one synthesiser hooked into the mixer's
 * music stream. Start decodes a clip through a cache kept by file, finds a place for it and
 * returns an id made of a serial number and that place. Apply and Stop first ask IsPlaying, which
 * compares the id with the one last recorded for its place, so an id whose sound has ended or been
 * replaced does nothing. The constructor acquires the mixer step by step and notes each success;
 * the destructor undoes just those steps.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCheck.h"
#include "engine/audio/MidiSynth.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// SDL2_mixer keeps one device and one music stream for the whole process.
std::atomic<bool> mixerTaken{false};

// The low bits of a voice name where it plays: 0 the music stream, n channel n - 1.
constexpr int kSlotBits = 8;
// Slots 1 to 255 fit in the eight bits beside 0 for music, hence at most 255 channels.
constexpr int kMaxChannels = (1 << kSlotBits) - 1;
constexpr VoiceId kSlotMask = (VoiceId{1} << kSlotBits) - 1;

float MusicVolume(const VoiceSettings& settings) {
    return settings.muted ? 0.0f : settings.volume;
}

// The mixer's music stream, filled by the one synthesiser.
void FillMusic(void* synth, Uint8* stream, int bytes) {
    // A frame is two 16-bit samples, four bytes, so 4096 bytes ask for 1024 frames. This holds
    // because the device is opened as 16-bit stereo with no format changes allowed.
    static_cast<MidiSynth*>(synth)->Fill(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

int MixVolume(const VoiceSettings& settings) {
    if (settings.muted) {
        return 0;
    }
    // Scales 0..1 to the mixer's whole steps up to MIX_MAX_VOLUME (128): 0.5 becomes 64.
    return static_cast<int>(std::lround(std::clamp(settings.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A pipe or a device named as a clip would block or never end inside the decoder.
bool IsReadable(const std::string& path, std::string& problem) {
    // When the check passes but the open fails, problem may still be empty; Load then supplies its
    // own wording.
    return CheckReadableFile(path, problem) && std::ifstream(path, std::ios::binary).good();
}

void WarnSilent(const std::string& why) {
    log::Warning("Audio: {}; the game runs silent", why);
}

}  // namespace

struct SdlMixerAudioBackend::Impl {
    struct Decoded {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
        // A theme's MIDI file as read; the synthesiser renders it as it plays.
        std::shared_ptr<const std::string> midi;
    };

    Decoded& Load(const AudioClip& clip);
    // The serial is raised first, so no id is 0 even for music in slot 0. Serial 3 on channel 4
    // gives (3 << 8) | 5 = 773, and 773 & 255 gives slot 5 back.
    VoiceId NextVoice(VoiceId slot) { return (++serial << kSlotBits) | slot; }
    int FreeChannel() const;

    SdlMixerSettings settings;
    // The flags from here to open each record one completed step of the constructor, which may
    // return early; the destructor reads them to know what to undo.
    bool ownsMixer = false;
    bool audioSubsystem = false;
    bool mixInit = false;
    bool open = false;
    bool music = false;
    // The music hook holds a raw pointer to this object, so it must be unhooked before this is
    // reset.
    std::unique_ptr<MidiSynth> synth;
    // By file, so clips naming the same file share its samples; a file that failed stays empty.
    std::unordered_map<std::string, Decoded> clips;
    // Indexed by channel: the last voice started there, or 0. An effect that runs out leaves its
    // id behind, so an entry alone does not mean that the channel is sounding.
    std::vector<VoiceId> channelVoices;
    VoiceId musicVoice = 0;
    VoiceId serial = 0;
    bool warnedChannelsBusy = false;
};

SdlMixerAudioBackend::SdlMixerAudioBackend(SdlMixerSettings settings) : _impl(std::make_unique<Impl>()) {
    Impl& impl = *_impl;
    impl.settings = std::move(settings);
    // The exchange claims the mixer and tells whether it was taken in one step. A backend that
    // loses returns with ownsMixer false, so its destructor does not release the other's claim.
    if (mixerTaken.exchange(true)) {
        log::Warning("Audio: the mixer is already open for another backend; this one stays silent");
        return;
    }
    impl.ownsMixer = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnSilent(std::string("no sound device (") + SDL_GetError() + ")");
        return;
    }
    impl.audioSubsystem = true;
    Mix_Init(MIX_INIT_OGG);
    impl.mixInit = true;
    const int frames = std::max(impl.settings.bufferFrames, 256);
    // Exactly the format asked for: SDL converts if the device differs, so samples are predictable.
    if (Mix_OpenAudioDevice(impl.settings.frequency, AUDIO_S16SYS, 2, frames, nullptr, 0) != 0) {
        WarnSilent(std::string("no sound device (") + Mix_GetError() + ")");
        return;
    }
    impl.open = true;
    // At least one channel, and no more than the slot bits can name: 0 becomes 1, and 300 becomes
    // 255.
    const int channels = std::clamp(impl.settings.channels, 1, kMaxChannels);
    Mix_AllocateChannels(channels);
    impl.channelVoices.assign(static_cast<std::size_t>(channels), 0);

    // Without a synthesiser the music flag stays false and effects still work. Once hooked, the
    // mixer calls Fill from its own thread.
    if ((impl.synth = MidiSynth::Create(impl.settings.soundFont, impl.settings.frequency))) {
        Mix_HookMusic(FillMusic, impl.synth.get());
        impl.music = true;
    }
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Impl& impl = *_impl;
    if (impl.open) {
        // Channels are halted first because they play straight from the chunks that clips owns.
        Mix_HaltChannel(-1);
        // Unhooked under the mixer's lock: the synthesiser is not being filled once this returns.
        Mix_HookMusic(nullptr, nullptr);
        impl.synth.reset();
        // The chunks are freed while the mixer is still open.
        impl.clips.clear();
        Mix_CloseAudio();
    }
    if (impl.mixInit) {
        Mix_Quit();
    }
    if (impl.audioSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (impl.ownsMixer) {
        // Released last, so another backend can claim the mixer only after this one has shut it
        // down.
        mixerTaken = false;
    }
}

SdlMixerAudioBackend::Impl::Decoded& SdlMixerAudioBackend::Impl::Load(const AudioClip& clip) {
    const std::string path = clip.Path().string();
    if (auto found = clips.find(path); found != clips.end()) {
        return found->second;
    }
    // The entry is made before any decoding, so a failure leaves it empty and later calls return
    // it without a second attempt or warning. References to map elements survive later insertions,
    // so the result may be held while other clips load.
    Decoded& decoded = clips[path];
    if (std::string problem; !IsReadable(path, problem)) {
        log::Warning("Audio: cannot read the clip '{}' ({}); it stays silent", path,
                     problem.empty() ? "cannot be opened" : problem);
    } else if (!open || (clip.IsMusic() && !music)) {
        // Silent already, and said so once.
    } else if (clip.IsMusic()) {
        // Read once: the synthesiser plays from these bytes.
        std::string bytes;
        if (!ReadWholeFile(path, bytes, problem) || !CheckMidiBytes(bytes, problem)) {
            log::Warning("Audio: cannot decode the music '{}' ({}); it stays silent", path, problem);
        } else {
            // Shared and constant, so the synthesiser can be handed the bytes on every start
            // without a copy.
            decoded.midi = std::make_shared<const std::string>(std::move(bytes));
        }
    } else {
        // Converts the samples to the opened device's format, which is why this branch is reached
        // only with the mixer open.
        decoded.chunk.reset(Mix_LoadWAV(path.c_str()));
        if (!decoded.chunk) {
            log::Warning("Audio: cannot decode the clip '{}' ({}); it stays silent", path, Mix_GetError());
        }
    }
    return decoded;
}

int SdlMixerAudioBackend::Impl::FreeChannel() const {
    for (std::size_t channel = 0; channel < channelVoices.size(); ++channel) {
        // Asks the mixer rather than channelVoices, whose entries outlive effects that ended by
        // themselves. The lowest idle channel wins.
        if (Mix_Playing(static_cast<int>(channel)) == 0) {
            return static_cast<int>(channel);
        }
    }
    return -1;
}

bool SdlMixerAudioBackend::Preload(const AudioClip& clip) {
    const Impl::Decoded& decoded = _impl->Load(clip);
    return decoded.chunk != nullptr || decoded.midi != nullptr;
}

VoiceId SdlMixerAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
    Impl& impl = *_impl;
    if (!impl.open) {
        return 0;
    }
    Impl::Decoded& decoded = impl.Load(clip);
    if (clip.IsMusic()) {
        // Returns before the synthesiser is touched, so a theme that cannot be decoded leaves the
        // current music playing.
        if (!decoded.midi) {
            return 0;
        }
        // The synthesiser exists here: Load fills midi only when music is set, which follows its
        // creation.
        if (!impl.synth->Play(clip.Path().string(), decoded.midi, settings.loop, MusicVolume(settings))) {
            log::Warning("Audio: cannot play the music '{}'", clip.Path().string());
            // The failed Play has already dropped the previous theme, so its voice is cleared as
            // well.
            impl.musicVoice = 0;
            return 0;
        }
        // A new id even for the same theme, which makes the id of the music before it stale.
        impl.musicVoice = impl.NextVoice(0);
        return impl.musicVoice;
    }
    if (!decoded.chunk) {
        return 0;
    }
    const int channel = impl.FreeChannel();
    if (channel < 0) {
        // Warned once per backend; a burst of effects would otherwise repeat the line for each one
        // dropped.
        if (!impl.warnedChannelsBusy) {
            impl.warnedChannelsBusy = true;
            log::Warning("Audio: all {} effect channels are busy; effects beyond them are dropped",
                         impl.channelVoices.size());
        }
        return 0;
    }
    // The volume is set before the channel starts, so the first samples are already at it.
    Mix_Volume(channel, MixVolume(settings));
    // The mixer counts extra repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, decoded.chunk.get(), settings.loop ? -1 : 0) < 0) {
        return 0;
    }
    const VoiceId voice = impl.NextVoice(static_cast<VoiceId>(channel) + 1);
    impl.channelVoices[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void SdlMixerAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    // Without this check, an old id would change the volume of whichever effect has its channel
    // now.
    if (!IsPlaying(voice)) {
        return;
    }
    const VoiceId slot = voice & kSlotMask;
    if (slot == 0) {
        _impl->synth->SetVolume(MusicVolume(settings));
    } else {
        Mix_Volume(static_cast<int>(slot - 1), MixVolume(settings));
    }
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    if (!IsPlaying(voice)) {
        return;
    }
    const VoiceId slot = voice & kSlotMask;
    if (slot == 0) {
        _impl->synth->Stop();
        _impl->musicVoice = 0;
    } else {
        Mix_HaltChannel(static_cast<int>(slot - 1));
        // The slot is one above the channel, so slot 5 clears entry 4.
        _impl->channelVoices[slot - 1] = 0;
    }
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
    const Impl& impl = *_impl;
    if (voice == 0 || !impl.open) {
        return false;
    }
    const VoiceId slot = voice & kSlotMask;
    if (slot == 0) {
        // The id stays recorded after a theme runs out, so the synthesiser is asked as well.
        return voice == impl.musicVoice && impl.synth && impl.synth->IsPlaying();
    }
    // The bound is tested before the entry is read. The id must match too, since the channel may
    // be playing a later effect.
    return slot <= impl.channelVoices.size() && impl.channelVoices[slot - 1] == voice &&
           Mix_Playing(static_cast<int>(slot - 1)) != 0;
}

bool SdlMixerAudioBackend::IsOpen() const {
    return _impl->open;
}

bool SdlMixerAudioBackend::HasMusic() const {
    return _impl->open && _impl->music;
}

}  // namespace engine

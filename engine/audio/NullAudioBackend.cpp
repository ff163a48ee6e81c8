/*
 * Stands in for a sound device by keeping a list of voices and flipping their playing flags. Start
 * appends with a rising id, and erasing keeps the order, so the list stays sorted for the lookup
 * that Apply, Stop and IsPlaying share. Nothing ends merely because time passes.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Ids grow with the list, so a voice is found by halving.
template <typename Voices>
auto FindIn(Voices& voices, VoiceId id) -> decltype(&voices.front()) {
    auto it = std::lower_bound(voices.begin(), voices.end(), id,
                               [](const NullAudioVoice& v, VoiceId wanted) { return v.id < wanted; });
    // The search gives the first id not below the wanted one: with 3, 5 and 9 held, asking for 4
    // lands on 5 and yields null, as does a forgotten voice.
    return it != voices.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

bool NullAudioBackend::Preload(const AudioClip&) {
    return true;
}

VoiceId NullAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
    if (clip.IsMusic()) {
        for (NullAudioVoice& voice : _voices) {
            if (voice.kind == AudioClipKind::Music) {
                voice.playing = false;
            }
        }
    }
    // Playing voices are kept, so the list can grow past the limit when too few have ended.
    if (_voices.size() >= kHistory) {
        // A long headless run plays thousands of taps; what has ended long ago is forgotten.
        std::erase_if(_voices, [](const NullAudioVoice& v) { return !v.playing; });
    }
    const VoiceId id = _nextId++;
    _voices.push_back(
        NullAudioVoice{id, clip.Name(), clip.Kind(), settings.loop, settings.muted, settings.volume, true});
    return id;
}

void NullAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    // An ended voice keeps its last settings, and the loop flag stays as it was at the start.
    if (NullAudioVoice* found = FindIn(_voices, voice); found && found->playing) {
        found->muted = settings.muted;
        found->volume = settings.volume;
    }
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (NullAudioVoice* found = FindIn(_voices, voice)) {
        found->playing = false;
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const NullAudioVoice* found = FindIn(_voices, voice);
    return found != nullptr && found->playing;
}

// Voices already forgotten are no longer counted.
int NullAudioBackend::StartCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [&](const NullAudioVoice& v) { return v.clip == clip; }));
}

std::vector<NullAudioVoice> NullAudioBackend::Playing() const {
    std::vector<NullAudioVoice> playing;
    std::copy_if(_voices.begin(), _voices.end(), std::back_inserter(playing),
                 [](const NullAudioVoice& v) { return v.playing; });
    return playing;
}

void NullAudioBackend::EndClips() {
    for (NullAudioVoice& voice : _voices) {
        if (!voice.loop) {
            voice.playing = false;
        }
    }
}

}  // namespace engine

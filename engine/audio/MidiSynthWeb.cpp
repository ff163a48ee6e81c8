#include "engine/audio/MidiSynth.h"

#include "engine/core/Log.h"

namespace engine {

// The page carries no synthesiser and no soundfont; its music stays silent while effects play.
struct MidiSynth::Impl {};

MidiSynth::MidiSynth(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
MidiSynth::~MidiSynth() = default;

std::unique_ptr<MidiSynth> MidiSynth::Create(const std::string&, int) {
    log::Warning("Audio: the page has no MIDI synthesiser; music is silent, effects still play");
    return nullptr;
}

bool MidiSynth::Play(std::shared_ptr<const std::string>, bool, float) {
    return false;
}
void MidiSynth::Stop() {}
void MidiSynth::SetVolume(float) {}
bool MidiSynth::IsPlaying() const {
    return false;
}
void MidiSynth::Fill(std::int16_t*, int) {}

}  // namespace engine

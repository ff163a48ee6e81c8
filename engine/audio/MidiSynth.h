#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// The game's one General MIDI synthesiser: the soundfont is read once and every theme plays through
/// it, one at a time, on the mixer's music stream. A synthesiser per theme would hold a copy of the
/// soundfont's instruments each.
class MidiSynth {
public:
    /// Null, with a warning, when the soundfont cannot be loaded. The page's synthesiser carries no
    /// soundfont: it plays each theme as rendered with this one when the page was built.
    static std::unique_ptr<MidiSynth> Create(const std::string& soundFont, int frequency);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    /// Replaces whatever plays by the MIDI data read from `file`, from its start; false when it cannot be
    /// played. The page plays the rendering beside the file instead (theme.mid: theme.ogg).
    bool Play(const std::string& file, std::shared_ptr<const std::string> midi, bool loop, float volume);
    void Stop();
    void SetVolume(float volume);
    /// Until a theme that does not loop has played to its end, or until stopped.
    bool IsPlaying() const;

    /// Fills interleaved 16-bit stereo frames; the mixer calls it from its own thread.
    void Fill(std::int16_t* frames, int count);

private:
    struct Impl;
    explicit MidiSynth(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine

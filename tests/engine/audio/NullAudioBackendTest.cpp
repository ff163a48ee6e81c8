#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/support/TempDir.h"

namespace {

/// A silent 16-bit mono PCM file of `seconds` at 8 kHz, with an extra chunk before the data as some
/// tools write.
void WriteWav(const std::filesystem::path& path, float seconds) {
    const std::uint32_t rate = 8000;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    out << "RIFF";
    u32(36 + 12 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "LIST";
    u32(4);
    out << "INFO";
    out << "data";
    u32(dataBytes);
    out << std::string(dataBytes, '\0');
}

// Without a device the clips still end after their length, so a long headless run does not pile up
// sounds that would long have stopped (and walk them every frame).
TEST(NullAudioBackend, AClipThatDoesNotLoopEndsAfterItsLength) {
    test::TempDir dir;
    WriteWav(dir / "tap.wav", 0.5f);
    const engine::AudioClip tap("tap", dir / "tap.wav", engine::AudioClipKind::Effect);
    const engine::AudioClip unknown("gone", dir / "missing.ogg", engine::AudioClipKind::Effect);
    const engine::AudioClip theme("theme", dir / "theme.mid", engine::AudioClipKind::Music);
    engine::NullAudioBackend backend;
    engine::VoiceSettings once;
    engine::VoiceSettings looping;
    looping.loop = true;
    const engine::VoiceId shot = backend.Start(tap, once);
    const engine::VoiceId lost = backend.Start(unknown, once);
    const engine::VoiceId music = backend.Start(theme, looping);

    backend.Advance(0.45f);
    EXPECT_TRUE(backend.IsPlaying(shot));
    backend.Advance(0.1f);
    EXPECT_FALSE(backend.IsPlaying(shot)) << "a half-second clip still plays after 0.55 s";
    EXPECT_TRUE(backend.IsPlaying(lost));
    backend.Advance(engine::NullAudioBackend::kUnknownLength);
    EXPECT_FALSE(backend.IsPlaying(lost));
    backend.Advance(3600.0f);
    EXPECT_TRUE(backend.IsPlaying(music)) << "a looping clip plays until it is stopped";
    EXPECT_EQ(backend.Playing().size(), 1u);
}

}  // namespace

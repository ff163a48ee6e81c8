/*
 * Holds the shipped sounds to limits on length, loudness and clean edges, and the music themes to
 * a playing time. Effects are decoded here into float samples and measured directly. Themes are
 * never rendered: their events are walked to find the last tick, which the tempo turns into
 * seconds. Both decoders read only the plain layouts that the content uses and are no general
 * parsers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

const std::filesystem::path kContent = CROWDLIGHT_CONTENT_DIR;

std::vector<unsigned char> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian read that starts at the last byte: 44 AC 00 00 gives 0xAC44 = 44100. A read past
// the end throws from `at` and so fails the test.
std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    }
    return v;
}

// Big-endian counterpart for MIDI: 07 A1 20 gives 500000.
std::uint32_t Be(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    }
    return v;
}

// The samples of the generator's WAV files: 16-bit mono at 44.1 kHz, fmt chunk then data chunk.
std::vector<float> WavSamples(const std::filesystem::path& path) {
    const auto bytes = ReadAll(path);
    EXPECT_GE(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(Le(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(Le(bytes, 24, 4), 44100u);
    EXPECT_EQ(Le(bytes, 34, 2), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    std::vector<float> samples;
    // Everything after byte 44 counts as samples, so the data chunk must be the last one. Going
    // through int16_t restores the sign: 0x8000 becomes -32768 and then -1.0.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2) {
        samples.push_back(static_cast<float>(static_cast<std::int16_t>(Le(bytes, at, 2))) / 32768.0f);
    }
    return samples;
}

// Seconds of a MIDI file from its first tempo and its longest track (the themes hold one tempo).
double MidiSeconds(const std::filesystem::path& path) {
    const auto b = ReadAll(path);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "MThd");
    const std::uint32_t division = Be(b, 12, 2);
    // MIDI's default of 120 beats a minute, used when a file sets no tempo.
    double microsPerBeat = 500000.0;
    std::uint32_t longest = 0;
    std::size_t at = 14;
    while (at + 8 <= b.size()) {
        const std::size_t end = at + 8 + Be(b, at + 4, 4);
        std::uint32_t tick = 0;
        unsigned char status = 0;
        for (std::size_t p = at + 8; p < end;) {
            std::uint32_t delta = 0;
            // Delta times carry 7 bits a byte, and a set high bit means that another byte follows:
            // 83 60 gives 3 * 128 + 96 = 480 ticks.
            do {
                delta = (delta << 7) | (b[p] & 0x7F);
            } while (b[p++] & 0x80);
            tick += delta;
            // A byte below 0x80 here is already data: the event reuses the previous status, so
            // nothing is consumed.
            if (b[p] & 0x80) {
                status = b[p++];
            }
            if (status == 0xFF) {
                const unsigned char type = b[p++];
                const unsigned char length = b[p++];
                if (type == 0x51) {
                    microsPerBeat = Be(b, p, 3);
                }
                p += length;
            } else {
                // Program change and channel pressure carry one data byte, the other channel
                // messages two. A wrong count would shift every later event of the track.
                p += (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            }
        }
        longest = std::max(longest, tick);
        at = end;
    }
    // For example, 19200 ticks at 480 a beat are 40 beats, and at 500000 microseconds each they
    // last 20 seconds.
    return longest / static_cast<double>(division) * microsPerBeat / 1e6;
}

TEST(ContentClipsTest, EffectsAreShortCleanAndSitAtAGameLoudness) {
    for (const char* name :
         {"tap-positive", "tap-negative", "tap-purchase", "stage-success", "stage-failure"}) {
        SCOPED_TRACE(name);
        const auto samples = WavSamples(kContent / "sounds" / (std::string(name) + ".wav"));
        ASSERT_FALSE(samples.empty());
        float peak = 0.0f;
        for (float s : samples) {
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_LT(samples.size() / 44100.0, 2.0) << "an effect is short";
        // Starting or stopping away from zero is heard as a click.
        EXPECT_LT(std::fabs(samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(samples.back()), 1e-3f);
        EXPECT_GT(peak, 0.25f) << "not lost under the music";
        EXPECT_LT(peak, 0.71f) << "room left for overlapping effects";
    }
}

TEST(ContentClipsTest, ThemesAreGeneralMidiLoopsOfFifteenToThirtySeconds) {
    for (const char* name : {"theme-main-menu", "theme-gameplay"}) {
        SCOPED_TRACE(name);
        const auto clip = engine::AudioClip::FromFile(kContent / "music" / (std::string(name) + ".mid"));
        // Also stops on a null clip, before its path is used below.
        ASSERT_TRUE(clip && clip->IsMusic());
        const double seconds = MidiSeconds(clip->Path());
        EXPECT_GE(seconds, 15.0);
        EXPECT_LE(seconds, 30.0);
    }
}

}  // namespace

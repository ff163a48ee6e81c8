#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test {

/// Points SDL's audio at its disk driver for as long as it lives: whatever the mixer plays is
/// written as raw 16-bit stereo samples to a file of its own, read back by `Samples`. The driver
/// keeps real time, so a test lets the sound play with `Listen`.
class DiskAudio {
public:
    DiskAudio()
        : _path(std::filesystem::temp_directory_path() /
                ("crowdlight-disk-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()) +
                 ".raw")),
          _driver(Get("SDL_AUDIODRIVER")),
          _file(Get("SDL_DISKAUDIOFILE")) {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", _path.c_str(), 1);
    }
    ~DiskAudio() {
        Restore("SDL_AUDIODRIVER", _driver);
        Restore("SDL_DISKAUDIOFILE", _file);
        std::error_code ignored;
        std::filesystem::remove(_path, ignored);
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    static void Listen(double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    /// Every sample written so far (both channels, interleaved), as -1..1. Complete once the
    /// backend that played them is gone.
    std::vector<float> Samples() const {
        std::ifstream in(_path, std::ios::binary);
        std::vector<float> samples;
        std::int16_t value = 0;
        while (in.read(reinterpret_cast<char*>(&value), sizeof value)) {
            samples.push_back(static_cast<float>(value) / 32768.0f);
        }
        return samples;
    }

    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0f;
        for (float s : samples) {
            peak = std::max(peak, std::fabs(s));
        }
        return peak;
    }

    static float Rms(const std::vector<float>& samples) {
        double sum = 0.0;
        for (float s : samples) {
            sum += static_cast<double>(s) * s;
        }
        return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
    }

private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::filesystem::path _path;
    std::optional<std::string> _driver;
    std::optional<std::string> _file;
};

/// Writes a 16-bit mono WAV of a sine, so a test knows exactly how loud its effect is.
inline void WriteSineWav(const std::filesystem::path& path, float amplitude, float seconds, int rate = 44100,
                         float hz = 440.0f) {
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    const std::uint32_t bytes = frames * 2;
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const auto sample =
            static_cast<std::int16_t>(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * hz * t)));
        put16(static_cast<std::uint16_t>(sample));
    }
}

}  // namespace test

namespace test {

/// Writes a one-track MIDI file at 120 beats a minute (half a second a beat) on a piano: each note
/// is (start beat, length in beats, pitch); the file lasts `beats`.
struct MidiNote {
    double start = 0.0;
    double length = 1.0;
    int pitch = 60;
};

inline void WriteMidi(const std::filesystem::path& path, const std::vector<MidiNote>& notes, double beats) {
    constexpr int kTicks = 480;
    struct Event {
        int tick;
        int order;
        std::vector<unsigned char> bytes;
    };
    std::vector<Event> events;
    for (const MidiNote& n : notes) {
        const auto p = static_cast<unsigned char>(n.pitch);
        events.push_back({static_cast<int>(n.start * kTicks), 1, {0x90, p, 100}});
        events.push_back({static_cast<int>((n.start + n.length) * kTicks), 0, {0x80, p, 0}});
    }
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<unsigned char> track;
    auto delta = [&](int value) {
        unsigned char bytes[4];
        int count = 0;
        bytes[count++] = static_cast<unsigned char>(value & 0x7F);
        while ((value >>= 7) != 0) {
            bytes[count++] = static_cast<unsigned char>(0x80 | (value & 0x7F));
        }
        while (count > 0) {
            track.push_back(bytes[--count]);
        }
    };
    int now = 0;
    for (const Event& e : events) {
        delta(e.tick - now);
        now = e.tick;
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    }
    delta(static_cast<int>(beats * kTicks) - now);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    auto be32 = [](std::uint32_t v) {
        return std::vector<unsigned char>{static_cast<unsigned char>(v >> 24),
                                          static_cast<unsigned char>(v >> 16),
                                          static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    };
    std::ofstream out(path, std::ios::binary);
    const unsigned char header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, kTicks >> 8, kTicks & 0xFF};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    out.write("MTrk", 4);
    const auto length = be32(static_cast<std::uint32_t>(track.size()));
    out.write(reinterpret_cast<const char*>(length.data()), 4);
    out.write(reinterpret_cast<const char*>(track.data()), static_cast<std::streamsize>(track.size()));
}

}  // namespace test

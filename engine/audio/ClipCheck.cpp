/*
 * Decides whether an audio file is usable without opening a sound device. A clip is read whole
 * into memory and handed to the check for its kind: MIDI by walking its chunks, Ogg by two
 * markers, WAV by having SDL decode it. A soundfont can be far larger, so just its first 12 bytes
 * are read. Each check returns false with a reason worded to follow a file name.
 */
#include "engine/audio/ClipCheck.h"

#include <SDL.h>

#include <cstdint>
#include <fstream>

#include "engine/core/FileRead.h"

namespace engine {

namespace {

// A soundfont is read by the synthesiser in pieces; the largest General MIDI banks are a few hundred
// megabytes.
constexpr std::uintmax_t kMaxSoundFontBytes = 1024ull * 1024u * 1024u;

// Each byte goes through unsigned char, since a plain char from 0x80 up may be negative and would
// fill the higher bits with ones. The bytes 00 00 01 2C give 300. The caller makes sure four bytes
// are there.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

std::uint16_t BigEndian16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                      static_cast<unsigned char>(bytes[at + 1]));
}

bool CheckWave(const std::string& bytes, std::string& error) {
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (memory == nullptr) {
        error = std::string("cannot be read (") + SDL_GetError() + ")";
        return false;
    }
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The mixer forgives a file cut short; the check does not, since a cut file is a damaged asset.
    const char* forgiving = SDL_GetHint(SDL_HINT_WAVE_TRUNCATION);
    // Copied, because setting the hint again may free the string SDL returned. The hint is
    // process-wide, so it is put back whether or not the load worked.
    const std::string before = forgiving ? forgiving : "";
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    // Closes the memory reader itself (the 1).
    const bool loaded = SDL_LoadWAV_RW(memory, 1, &spec, &samples, &length) != nullptr;
    if (forgiving)
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, before.c_str());
    else
        SDL_ResetHint(SDL_HINT_WAVE_TRUNCATION);
    if (!loaded) {
        error = std::string("is not a readable WAV sound (") + SDL_GetError() + ")";
        return false;
    }
    SDL_FreeWAV(samples);
    if (length == 0) {
        error = "is a WAV sound without samples";
        return false;
    }
    return true;
}

bool CheckOgg(const std::string& bytes, std::string& error) {
    // The first page of an Ogg Vorbis stream starts with its capture pattern and holds the
    // identification header.
    if (bytes.compare(0, 4, "OggS") != 0 || bytes.find("\x01vorbis") == std::string::npos) {
        error = "is not an Ogg Vorbis sound";
        return false;
    }
    return true;
}

}  // namespace

bool CheckMidiBytes(const std::string& bytes, std::string& error) {
    // 14 bytes are the 8-byte chunk header and its 6 bytes of data. The size test comes first, so
    // the fixed header reads here and below stay inside the string.
    if (bytes.size() < 14 || bytes.compare(0, 4, "MThd") != 0 || BigEndian32(bytes, 4) < 6) {
        error = "is not a MIDI file (no MThd header)";
        return false;
    }
    const std::uint16_t format = BigEndian16(bytes, 8);
    const std::uint16_t tracks = BigEndian16(bytes, 10);
    if (format > 2 || tracks == 0 || (format == 0 && tracks != 1) || BigEndian16(bytes, 12) == 0) {
        error = "has a MIDI header with an impossible format, track count or time division";
        return false;
    }
    // The header's own length is used, so a longer header is stepped over whole; the usual 6 puts
    // the next chunk at byte 14.
    std::size_t at = 8 + BigEndian32(bytes, 4);
    int found = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 8) {
            error = "ends inside a MIDI chunk header";
            return false;
        }
        const std::uint32_t length = BigEndian32(bytes, at + 4);
        // The subtraction cannot wrap, as the test above leaves at least 8 bytes.
        if (length > bytes.size() - at - 8) {
            error = "has a MIDI chunk longer than the file";
            return false;
        }
        // Chunks of other kinds are stepped over without being counted.
        if (bytes.compare(at, 4, "MTrk") == 0)
            ++found;
        at += 8 + length;
    }
    if (found != tracks) {
        error = "holds " + std::to_string(found) + " MIDI track(s) where its header promises " +
                std::to_string(tracks);
        return false;
    }
    return true;
}

bool CheckClipFile(const std::filesystem::path& path, AudioClipKind kind, std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    if (bytes.empty()) {
        error = "is an empty file";
        return false;
    }
    if (kind == AudioClipKind::Music)
        return CheckMidiBytes(bytes, error);
    // The content decides, not the extension: a file without the Ogg marker is tried as WAV.
    return bytes.compare(0, 4, "OggS") == 0 ? CheckOgg(bytes, error) : CheckWave(bytes, error);
}

bool CheckSoundFontFile(const std::filesystem::path& path, std::string& error) {
    if (!CheckReadableFile(path, error, kMaxSoundFontBytes))
        return false;
    std::ifstream file(path, std::ios::binary);
    // A RIFF file starts with its tag, a 4-byte size and the form type, hence offsets 0 and 8. A
    // file shorter than 12 bytes fails the read and gets the same message.
    std::string head(12, '\0');
    if (!file.read(head.data(), static_cast<std::streamsize>(head.size())) ||
        head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "sfbk") != 0) {
        error = "is not a soundfont (no RIFF sfbk bank)";
        return false;
    }
    return true;
}

}  // namespace engine

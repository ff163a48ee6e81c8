/*
 * Writes small audio files to a temporary folder and checks whether the engine accepts or refuses
 * them, and in which words. Each row of the table becomes one file, goes through CheckClipFile and
 * is compared with the message it should give. Shipped content serves both as the valid samples
 * and as raw material for a damaged one. Folders, absent paths and soundfonts have a test of their
 * own at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/ClipCheck.h"
#include "tests/support/CheckOutcome.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClipKind;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read once and kept for the table rows that copy or cut it. A content file that cannot be opened
// gives an empty string, not an error, so the test body asserts that it holds something.
const std::string& Wave() {
    static const std::string bytes = ReadAll(fs::path(CROWDLIGHT_CONTENT_DIR) / "sounds/tap-positive.wav");
    return bytes;
}

const std::string& Midi() {
    static const std::string bytes = ReadAll(fs::path(CROWDLIGHT_CONTENT_DIR) / "music/theme-main-menu.mid");
    return bytes;
}

/// A MIDI header promising `tracks` tracks of format 1, followed by `body`.
std::string MidiHeader(int tracks, const std::string& body) {
    // The explicit length of 14 keeps the embedded zero bytes. Bytes 10 and 11 hold the track
    // count, high byte first, so setting byte 11 alone covers counts up to 255.
    std::string header("MThd\0\0\0\6\0\1\0\0\1\xe0", 14);
    header[11] = static_cast<char>(tracks);
    return header + body;
}

struct ClipCase {
    const char* name;
    AudioClipKind kind;
    std::string bytes;
    /// Empty when the clip must pass.
    const char* problem;
};

class ClipFiles : public testing::TestWithParam<ClipCase> {
protected:
    test::TempDir dir;
};

TEST_P(ClipFiles, DecodeWithoutADeviceOrSayWhyNot) {
    const ClipCase& c = GetParam();
    ASSERT_FALSE(Wave().empty());
    ASSERT_FALSE(Midi().empty());
    const fs::path path = dir / c.name;
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
    // check reads them.
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    const bool ok = engine::CheckClipFile(path, c.kind, error);
    test::ExpectCheck(ok, error, c.problem);
}

// MissingTracks promises three tracks and holds none. TrackPastTheEnd claims 0x1000 = 4096 bytes
// of track while only 3 follow.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipFiles,
    testing::Values(
        ClipCase{"ShippedEffect", AudioClipKind::Effect, Wave(), ""},
        ClipCase{"EffectCutShort", AudioClipKind::Effect, Wave().substr(0, 100), "WAV"},
        ClipCase{"EffectThatIsText", AudioClipKind::Effect, "RIFF but not really", "WAV"},
        ClipCase{"EmptyEffect", AudioClipKind::Effect, "", "empty"},
        ClipCase{"OggWithoutVorbis", AudioClipKind::Effect, "OggS\0\2 nothing else", "Ogg Vorbis"},
        ClipCase{"ShippedTheme", AudioClipKind::Music, Midi(), ""},
        ClipCase{"ThemeThatIsAWave", AudioClipKind::Music, Wave(), "no MThd header"},
        ClipCase{"MissingTracks", AudioClipKind::Music, MidiHeader(3, ""), "0 MIDI track(s)"},
        ClipCase{"TrackPastTheEnd", AudioClipKind::Music,
                 MidiHeader(1, std::string("MTrk\0\0\x10\0\xff\x2f\0", 11)), "longer than the file"},
        ClipCase{"NoTracksPromised", AudioClipKind::Music, MidiHeader(0, ""), "impossible"}),
    [](const testing::TestParamInfo<ClipCase>& info) { return info.param.name; });

TEST(ClipFilesOnDisk, AFolderOrAMissingFileIsRefusedBeforeReading) {
    const test::TempDir dir;
    fs::create_directories(dir / "tap.wav");
    std::string error;
    EXPECT_FALSE(engine::CheckClipFile(dir / "tap.wav", AudioClipKind::Effect, error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_FALSE(engine::CheckClipFile(dir / "none.mid", AudioClipKind::Music, error));
    EXPECT_FALSE(engine::CheckSoundFontFile(dir / "tap.wav", error));
    std::ofstream(dir / "font.sf2", std::ios::binary) << std::string("RIFF\0\0\0\0sfbkLIST", 16);
    EXPECT_TRUE(engine::CheckSoundFontFile(dir / "font.sf2", error)) << error;
    // A WAV also starts with RIFF, so this is refused only if the check looks beyond those four
    // bytes and the file's extension.
    std::ofstream(dir / "wave.sf2", std::ios::binary) << Wave();
    EXPECT_FALSE(engine::CheckSoundFontFile(dir / "wave.sf2", error));
    EXPECT_NE(error.find("soundfont"), std::string::npos) << error;
}

}  // namespace

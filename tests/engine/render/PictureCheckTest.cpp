/*
 * Checks the two gates a picture passes: whether a file opens as an SVG, and whether a name is
 * plain enough to look up in the picture folder. The file cases come from a table, each one
 * written to a temporary folder and then compared with the problem expected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/PictureCheck.h"
#include "tests/support/CheckOutcome.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct PictureCase {
    const char* name;
    /// Null for a folder where the picture should be.
    const char* text;
    /// Empty when the picture must pass.
    const char* problem;
};

class PictureFiles : public testing::TestWithParam<PictureCase> {
protected:
    // Each case gets a new fixture and so its own folder.
    test::TempDir dir;
};

TEST_P(PictureFiles, OpenAsThePainterWouldOrSayWhyNot) {
    const PictureCase& c = GetParam();
    const fs::path path = dir / (std::string(c.name) + ".svg");
    // Only null makes a folder; an empty string still writes a file, of no bytes. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the check
    // reads it.
    if (c.text)
        std::ofstream(path, std::ios::binary) << c.text;
    else
        fs::create_directory(path);
    std::string error;
    const bool ok = engine::CheckPictureFile(path, error);
    test::ExpectCheck(ok, error, c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureFiles,
    testing::Values(
        PictureCase{
            "Square",
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10" fill="#f80"/></svg>)",
            ""},
        PictureCase{"PlainText", "a coin, drawn in words", "not an SVG picture"},
        PictureCase{"Empty", "", "not an SVG picture"}, PictureCase{"Folder", nullptr, "folder"}),
    [](const testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

TEST(PictureNames, OnlyPlainNamesStayInsideThePictureFolder) {
    for (const char* plain : {"coin", "shop-angel", "sound_on", "v1.2"})
        EXPECT_TRUE(engine::IsPlainPictureName(plain)) << plain;
    // Dots are fine within a name, as in "v1.2", but not as the whole of it. Separators of either
    // kind, spaces and the empty name are refused.
    for (const char* path : {"", ".", "..", "../coin", "icons/coin", "/etc/passwd", "coin svg", "coin\\x"})
        EXPECT_FALSE(engine::IsPlainPictureName(path)) << path;
}

}  // namespace

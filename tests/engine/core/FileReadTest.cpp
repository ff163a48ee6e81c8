/*
 * Checks that engine::ReadWholeFile returns a file's bytes whole, and that it refuses a path that
 * is not an ordinary file or is over the size limit. The fixture gives a test an empty directory
 * under the system's temporary folder and removes it afterwards. The refusal cases build one kind
 * of bad target there, then expect false, an error that names the problem and an output string
 * left as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileRead.h"

namespace {

namespace fs = std::filesystem;

class FileRead : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of one another's directory.
        dir = fs::temp_directory_path() / ("crowdlight-fileread-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const char* name, const std::string& text) {
        // The unnamed stream dies at the end of this statement, which flushes and closes the file
        // before its path is handed on.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }

    fs::path dir;
};

TEST_F(FileRead, AnOrdinaryFileIsReadWhole) {
    const std::string text(200000, 'x');
    std::string out, error;
    ASSERT_TRUE(engine::ReadWholeFile(Write("a.json", text), out, error)) << error;
    EXPECT_EQ(out, text);
}

struct Refusal {
    const char* name;
    const char* problem;
};

// FileRead already brings in testing::Test, so the bare parameter interface is added;
// TestWithParam would bring in a second Test base.
class FileRefusal : public FileRead, public testing::WithParamInterface<Refusal> {};

// Each of these once blocked, aborted or never ended start-up.
TEST_P(FileRefusal, IsRefusedBeforeAnythingOpensIt) {
    const std::string kind = GetParam().name;
    fs::path path = dir / "target";
    if (kind == "Folder")
        fs::create_directories(path);
    else if (kind == "Pipe")
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    else if (kind == "LinkToADevice")
        fs::create_symlink("/dev/zero", path);
    else if (kind == "TooLarge")
        path = Write("big", std::string(2000, 'x'));
    // "Missing" leaves the path empty.
    std::string out = "untouched", error;
    // The limit of 1000 bytes is what makes the 2000-byte "big" file too large.
    EXPECT_FALSE(engine::ReadWholeFile(path, out, error, 1000));
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
    EXPECT_EQ(out, "untouched");
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileRefusal,
                         testing::Values(Refusal{"Folder", "a folder"}, Refusal{"Pipe", "a pipe"},
                                         Refusal{"LinkToADevice", "a device"}, Refusal{"TooLarge", "larger"},
                                         Refusal{"Missing", "no such file"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

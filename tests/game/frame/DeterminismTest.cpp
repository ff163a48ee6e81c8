#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// One headless bot run of the game binary, started at once and waited for later, so that several runs
/// play side by side.
class BotRun {
public:
    BotRun(const fs::path& dir, const std::string& name, unsigned seed) : _trace(dir / (name + ".jsonl")) {
        // Each run gets its own store: the store remembers the stage a run reached.
        const std::string command = std::string(CROWDLIGHT_BINARY) +
                                    " --headless --bot --until stages:1 --seed " + std::to_string(seed) +
                                    " --trace " + _trace.string() + " --prefs " +
                                    (dir / (name + ".db")).string() + " 2>&1";
        _pipe = popen(command.c_str(), "r");
    }
    BotRun(const BotRun&) = delete;
    BotRun& operator=(const BotRun&) = delete;
    ~BotRun() {
        if (_pipe)
            pclose(_pipe);
    }

    /// Waits for the run to end; its exit code, or -1 when it could not run.
    int Wait() {
        if (!_pipe)
            return -1;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, _pipe))
            _out += buffer;
        const int status = pclose(_pipe);
        _pipe = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::string& Output() const { return _out; }

    std::string Trace() const {
        std::ifstream in(_trace, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    fs::path _trace;
    FILE* _pipe = nullptr;
    std::string _out;
};

/// The first line on which two traces part, for a readable failure.
std::string FirstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a);
    std::istringstream right(b);
    std::string l;
    std::string r;
    for (int line = 1;; ++line) {
        const bool hasLeft = static_cast<bool>(std::getline(left, l));
        const bool hasRight = static_cast<bool>(std::getline(right, r));
        if (!hasLeft && !hasRight)
            return "no difference";
        if (!hasLeft || !hasRight || l != r)
            return "line " + std::to_string(line) + ":\n  " + (hasLeft ? l : "<end>") + "\n  " +
                   (hasRight ? r : "<end>");
    }
}

class Determinism : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("crowdlight-determinism-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
};

TEST_F(Determinism, TheSameSeedPlaysTheSameStageByteForByteAndAnotherSeedPlaysItDifferently) {
    BotRun first(dir, "first", 7);
    BotRun second(dir, "second", 7);
    BotRun other(dir, "other", 8);
    ASSERT_EQ(first.Wait(), 0) << first.Output();
    ASSERT_EQ(second.Wait(), 0) << second.Output();
    ASSERT_EQ(other.Wait(), 0) << other.Output();

    const std::string a = first.Trace();
    const std::string b = second.Trace();
    const std::string c = other.Trace();
    // A whole stage was played, so the comparison covers gates, light, rival and clash.
    ASSERT_NE(a.find("\"OnStageFinished\""), std::string::npos) << a.substr(0, 2000);
    ASSERT_NE(a.find("\"kind\":\"gate\""), std::string::npos);
    EXPECT_TRUE(a == b) << "seed 7 played two ways; first difference at " << FirstDifference(a, b);
    EXPECT_FALSE(a == c) << "seeds 7 and 8 played the stage identically";
}

}  // namespace

/*
 * Checks which web addresses Application::OpenUrl accepts, what it reports about the others, and
 * that opening one leaves no process behind. The refusal table and the plain success case put in
 * an opener of their own, so no browser starts. The last test sets no opener and places a script
 * named xdg-open first on the search path, then waits until the process has no children left.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"

namespace {

struct RefusedAddress {
    const char* name;
    std::string url;
    const char* problem;
};

class ApplicationRefusesAddress : public ::testing::TestWithParam<RefusedAddress> {};

TEST_P(ApplicationRefusesAddress, WithOneErrorLineThatSaysWhy) {
    engine::Application app;
    bool opened = false;
    // The assignment yields true, so an address that slipped through would count as opened and
    // fail the checks below. A refusal must come before the opener is called.
    app.SetUrlOpener([&](const std::string&) { return opened = true; });
    engine::LogCapture log;
    EXPECT_FALSE(app.OpenUrl(GetParam().url));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(app.OpenedUrls().empty());
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, GetParam().problem), 1) << log.Lines()[0].text;
}

// The last three have an accepted scheme, so only the space, the newline or the length can refuse
// them. The long one has 20 + 3000 = 3020 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplicationRefusesAddress,
    ::testing::Values(RefusedAddress{"AnotherScheme", "file:///etc/passwd", "only http and https"},
                      RefusedAddress{"NoScheme", "example.org", "only http and https"},
                      RefusedAddress{"HttpsWithASpace", "https://example.org/a b", "space"},
                      RefusedAddress{"HttpWithANewline", "http://example.org/\n--flag", "control character"},
                      RefusedAddress{"TooLong", "https://example.org/" + std::string(3000, 'a'), "longer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Application, AWebAddressGoesToTheOpenerAndIsRemembered) {
    engine::Application app;
    std::string seen;
    app.SetUrlOpener([&](const std::string& url) {
        seen = url;
        return true;
    });
    EXPECT_TRUE(app.OpenUrl("https://example.org/privacy?lang=de"));
    EXPECT_EQ(seen, "https://example.org/privacy?lang=de");
    EXPECT_EQ(app.OpenedUrls(), std::vector<std::string>{"https://example.org/privacy?lang=de"});
}

/// False once this process has no child at all, running or ended and not reaped.
bool HasChildren() {
    siginfo_t info{};
    // WNOWAIT leaves an ended child unreaped, so looking does not clean up what the test wants to
    // find. WNOHANG returns 0 at once while children still run, and with no child left the call
    // fails with -1.
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

TEST(Application, EveryOpenedAddressLeavesNoExitedChildBehind) {
    // A stand-in browser launcher that ends at once, first on the search path.
    const std::filesystem::path bin =
        std::filesystem::path(::testing::TempDir()) / ("crowdlight-open-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bin);
    {
        // The inner scope closes the script before it is run, since Linux refuses to execute a
        // file that is still open for writing.
        std::ofstream script(bin / "xdg-open");
        script << "#!/bin/sh\nexit 0\n";
    }
    ::chmod((bin / "xdg-open").c_str(), 0755);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath != nullptr ? oldPath : "";
    ::setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

    engine::Application app;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(app.OpenUrl("https://example.org/" + std::to_string(i)));
    // Each child is reaped when it ends; give the three a moment to start and end.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ends as soon as no child is left, and the ten seconds only bound a failing run. Any child of
    // this process counts, so a test that left one running would show up here.
    while (HasChildren() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(HasChildren()) << "an opened address left a child that nobody reaped";

    ::setenv("PATH", savedPath.c_str(), 1);
    std::filesystem::remove_all(bin);
}

}  // namespace

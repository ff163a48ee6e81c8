#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asked for.
struct Options {
    bool help = false;
    bool headless = false;
    unsigned long long seed = 1;
    std::optional<long long> frames;
    /// "finished" (the first stage result) or stages:N (N stage results).
    std::optional<int> untilStages;
    /// An --until run gives up when one stage goes on for this many frames without a result.
    long long stageFrameLimit = 60LL * 60 * 10;
    std::string inputFile;
    bool bot = false;
    float botReaction = 0.3f;
    /// Seconds after the warning begins at which the bot lifts; unset, its reaction time.
    std::optional<float> botLift;
    /// The bot keeps running through every red light.
    bool botNeverLifts = false;
    /// Share of rows on which the bot takes the worse gate. [Limit: 0..1]
    float botMistakes = 0.0f;
    /// The bot visits the shop on the main menu whenever it can buy something.
    bool botShops = false;
    bool autostart = false;
    std::string prefsPath;
    /// Where built navigation meshes are kept between runs; empty keeps none.
    std::string navMeshFolder;
    std::string traceFile;
    std::string contentDir;
    std::string screenshotFile;
    /// Where --gallery writes one PNG per golden moment.
    std::string galleryDir;
    /// The publisher's simulated remote values: empty for the shipped file, "none" for a fetch that
    /// never completes, else a file.
    std::string remoteConfig;
    bool adsEnabled = true;
    int windowWidth = 540;
    int windowHeight = 960;
    /// The headless step, 1 / --fps.
    float fixedDelta = 1.0f / 60.0f;
};

/// Parses argv (without the program name). On error returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

const char* UsageText();

}  // namespace app

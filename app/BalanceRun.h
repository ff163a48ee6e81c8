#pragma once

#include <optional>
#include <string>

namespace app {

/// What one bot run of one stage came to, read back from its trace.
struct BalanceRun {
    bool finished = false;
    bool won = false;
    /// Sizes when the clash began; unset when the stage ended without one (the crowd died out).
    std::optional<int> playerAtClash;
    std::optional<int> rivalAtClash;
    /// The player's members the snipers killed.
    int lostToRedLights = 0;
    /// From "start" to the result, in game seconds.
    double seconds = 0.0;

    /// Reads a trace written with --trace; a missing file or a line that is not JSON gives an unfinished
    /// run and says why in `error`.
    static BalanceRun FromTrace(const std::string& path, double frameSeconds, std::string& error);
};

}  // namespace app

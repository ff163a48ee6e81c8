/*
 * Reads a trace line by line, one JSON object each, and folds the events it knows into a single
 * run. The first result event settles the run: later clash and sniper lines are ignored, so the
 * figures describe the stage up to its result.
 */
#include "app/BalanceRun.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace app {

BalanceRun BalanceRun::FromTrace(const std::string& path, double frameSeconds, std::string& error) {
    BalanceRun run;
    std::ifstream in(path);
    if (!in) {
        error = "no trace at " + path;
        return run;
    }
    long long startedAt = -1;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        // With exceptions switched off, text that cannot be parsed comes back as a discarded value
        // instead of a throw.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            error = path + " line " + std::to_string(lineNumber) + " is not a JSON object";
            // Returns a fresh run, so that nothing gathered from the lines before is taken for a
            // result.
            return BalanceRun{};
        }
        const long long frame = line.value("frame", 0LL);
        const std::string kind = line.value("kind", "");
        if (kind == "event") {
            const std::string name = line.value("name", "");
            const nlohmann::json args = line.value("args", nlohmann::json::array());
            if (name == "OnStageStarted" && startedAt < 0) {
                startedAt = frame;
            } else if (name == "OnStageFinished" && !run.finished && args.size() >= 2 &&
                       args[1].is_boolean()) {
                run.finished = true;
                run.won = args[1].get<bool>();
                // Frames from the first start event to the result, times the step: a start at
                // frame 120 and a result at 1920 make 1800 frames, 30 seconds at 1/60. Without a
                // start event the count begins at frame 0.
                run.seconds = static_cast<double>(frame - (startedAt < 0 ? 0 : startedAt)) * frameSeconds;
            }
        } else if (kind == "clash" && !run.finished) {
            if (line.contains("player") && line["player"].is_number_integer())
                run.playerAtClash = line["player"].get<int>();
            if (line.contains("rival") && line["rival"].is_number_integer())
                run.rivalAtClash = line["rival"].get<int>();
        } else if (kind == "sniper" && !run.finished && line.value("crowd", "") == "player") {
            ++run.lostToRedLights;
        }
    }
    if (!run.finished)
        error = path + " ends before the stage has a result";
    return run;
}

}  // namespace app

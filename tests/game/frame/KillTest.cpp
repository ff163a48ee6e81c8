#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/prefs/SqlitePrefs.h"

namespace {

namespace fs = std::filesystem;

/// The last stage number the trace says reached the store; the line of a killed run may be cut short.
int LastCommittedStage(const fs::path& trace) {
    int stage = -1;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || json.value("kind", "") != "prefs" ||
            json.value("key", "") != "CurrentStage")
            continue;
        if (json.contains("value") && json["value"].is_number_integer())
            stage = json["value"].get<int>();
    }
    return stage;
}

/// True when the store holds the reward of a win of its own stage: the reward committed, the next stage
/// not, so the stage would be played (and paid) again. The trace shows which gold a win paid: the
/// balance written in the frame that finished the stage.
bool HoldsHalfAResult(const fs::path& trace, int stage, int gold) {
    std::map<long long, std::vector<int>> wins;
    std::map<long long, std::vector<int>> balances;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.contains("frame"))
            continue;
        const long long frame = json.value("frame", -1LL);
        if (json.value("kind", "") == "prefs" && json.value("key", "") == "Gold_Amount" &&
            json.contains("value") && json["value"].is_number_integer())
            balances[frame].push_back(json["value"].get<int>());
        if (json.value("kind", "") == "event" && json.value("name", "") == "OnStageFinished" &&
            json.contains("args") && json["args"].size() == 2 && json["args"][1] == true)
            wins[frame].push_back(json["args"][0].get<int>());
    }
    for (const auto& [frame, stages] : wins)
        if (std::find(stages.begin(), stages.end(), stage) != stages.end())
            for (const int paid : balances[frame])
                if (paid == gold)
                    return true;
    return false;
}

struct StoreState {
    std::string integrity;
    int stage = -1;
    int gold = -1;
};

StoreState ReadStore(const fs::path& path) {
    StoreState state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.integrity = "cannot open";
        return state;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        state.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // The value as the game itself reads it, through a reader that changes nothing.
    engine::SqlitePrefs prefs(path, engine::SqlitePrefs::Options::ForReading());
    state.stage = prefs.GetInt("CurrentStage", -1);
    state.gold = prefs.GetInt("Gold_Amount", -1);
    return state;
}

pid_t StartBot(const fs::path& store, const fs::path& trace) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(CROWDLIGHT_BINARY, CROWDLIGHT_BINARY, "--headless", "--bot", "--until", "stages:200",
                "--prefs", store.c_str(), "--trace", trace.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Play is killed at random moments, as a phone kills a game in the background. Whatever the moment,
// the store is whole, holds at least every stage the trace saw committed, and never half a result.
// CROWDLIGHT_KILLS asks for a longer run by hand.
TEST(KillDuringPlay, NeverLosesACommittedStage) {
    const char* asked = std::getenv("CROWDLIGHT_KILLS");
    const int kills = asked ? std::max(1, std::atoi(asked)) : 4;
    const fs::path dir = fs::temp_directory_path() / ("crowdlight-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path store = dir / "prefs.sqlite3";
    std::mt19937 random(static_cast<unsigned>(::getpid()));
    std::uniform_int_distribution<int> pause(0, 1500);
    int committed = -1;
    for (int i = 0; i < kills; ++i) {
        const fs::path trace = dir / ("trace-" + std::to_string(i) + ".jsonl");
        const pid_t pid = StartBot(store, trace);
        ASSERT_GT(pid, 0);
        // Wait for this run's first committed win, then kill at a random moment of the stage after it:
        // wall-clock pauses alone could miss every commit on a loaded machine or under the sanitizers.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
        while (LastCommittedStage(trace) <= committed && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        committed = std::max(committed, LastCommittedStage(trace));
        if (!fs::exists(store))
            continue;  // killed before the first write
        const StoreState state = ReadStore(store);
        EXPECT_EQ(state.integrity, "ok") << "after kill " << i;
        EXPECT_GE(state.stage, committed) << "after kill " << i << ": the store lost a committed stage";
        EXPECT_FALSE(HoldsHalfAResult(trace, state.stage, state.gold))
            << "after kill " << i << ": the store holds the reward of stage " << state.stage
            << " but not the next stage";
    }
    EXPECT_GE(committed, kills) << "every run should have committed at least one win before its kill";
    fs::remove_all(dir);
}

}  // namespace

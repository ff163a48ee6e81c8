/*
 * Measures the balance of the stages by playing them with bots in child processes and summing up
 * what their traces say. Options and content are checked first, so a bad argument or file ends the
 * command before any game starts. Each combination of stage, bot and seed then becomes a job with
 * its own trace and preferences file in a temporary folder, and a pool of limited size works
 * through the jobs. Once the children are done, the traces are read back in job order, the folder
 * is removed, and the rows feed the table and the optional plot.
 */
#include "app/BalanceCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

#include "app/BalancePlot.h"
#include "app/BalanceRun.h"
#include "app/BalanceTable.h"
#include "content/Content.h"
#include "engine/core/FloatChars.h"
#include "engine/data/RecordJson.h"
#include "engine/prefs/OpenPrefs.h"
#include "game/run/CharacterConfig.h"
#include "game/stages/StagesInstaller.h"
#include "game/stages/StagesPrefsStrings.h"

extern char** environ;

namespace app {

namespace {

// The game's own fixed step; the traces count frames.
constexpr double kFrameSeconds = 1.0 / 60.0;
// A stage that has no result after five minutes of play is stuck.
constexpr const char* kStageFrameLimit = "18000";

struct BalanceOptions {
    int stages = 0;
    int seeds = 8;
    int jobs = 0;
    std::string png;
    std::string contentDir;
    std::string game;
    // The careful bot takes the better gate of every row; the careless one misjudges this share of rows.
    std::string mistakes = "0";
    std::string carelessMistakes = "0.3";
};

// Every run is a job held in memory and a game started: past these a typo would exhaust memory or the
// machine, not ask a question of the balance.
constexpr int kMaxStages = 10000;
// Together with the stage limit and the two bots, this bounds the job list at 10000 x 2 x 1000
// entries.
constexpr int kMaxSeeds = 1000;
constexpr int kMaxJobs = 256;

// The whole text must be the number: "12x" stops before the end and is refused, as are an empty
// text and a value too large for an int. `out` may already be overwritten when this returns false,
// so the caller must not go on with it.
bool ParseCount(const std::string& text, int most, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 1 && out <= most;
}

bool Parse(const std::vector<std::string>& args, BalanceOptions& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Each option takes a value, so a name in last place is an error before it is even looked
        // up; an unknown option standing last is therefore reported as lacking a value.
        if (i + 1 >= args.size()) {
            error = "option " + a + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        if (a == "--stages" || a == "--seeds" || a == "--jobs") {
            int& out = a == "--stages" ? o.stages : a == "--seeds" ? o.seeds : o.jobs;
            const int most = a == "--stages" ? kMaxStages : a == "--seeds" ? kMaxSeeds : kMaxJobs;
            if (!ParseCount(v, most, out)) {
                error = a + " takes a whole number from 1 to " + std::to_string(most) + ", got \"" + v + "\"";
                return false;
            }
        } else if (a == "--mistakes" || a == "--careless") {
            // The number is parsed only to check it. The text itself is kept, because it is handed
            // to the game as an argument unchanged.
            float share = 0.0f;
            const auto [ptr, ec] = engine::FloatFromChars(v.data(), v.data() + v.size(), share);
            if (ec != std::errc() || ptr != v.data() + v.size() || share < 0.0f || share > 1.0f) {
                error = a + " takes a share from 0 to 1, got \"" + v + "\"";
                return false;
            }
            (a == "--mistakes" ? o.mistakes : o.carelessMistakes) = v;
        } else if (a == "--png" || a == "--content" || a == "--game") {
            if (v.empty()) {
                error = "option " + a + " needs a path, got an empty one";
                return false;
            }
            (a == "--png" ? o.png : a == "--content" ? o.contentDir : o.game) = v;
        } else {
            error = "unknown balance option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

// One game to play. `stage` counts from 0, as the index into the set; 1 is added wherever it is
// shown to the user.
struct Job {
    int stage = 0;
    int seed = 0;
    bool careless = false;
    std::filesystem::path trace;
};

/// Starts one headless bot game of one stage; its output is not wanted, only its trace.
/// The runs share one folder of built meshes, so each ground is voxelised by the first run on it.
pid_t Spawn(const BalanceOptions& o, const Job& job, const std::filesystem::path& prefs,
            const std::filesystem::path& navMeshes) {
    const std::string seed = std::to_string(job.seed);
    std::vector<std::string> argv{
        o.game,       "--headless",     "--bot",          "--until",      "finished",         "--seed",
        seed,         "--prefs",        prefs.string(),   "--trace",      job.trace.string(), "--content",
        o.contentDir, "--stage-frames", kStageFrameLimit, "--nav-meshes", navMeshes.string()};
    const std::string& mistakes = job.careless ? o.carelessMistakes : o.mistakes;
    // The comparison is on the text, so "0" leaves the option out while "0.0" is still passed on.
    if (mistakes != "0")
        argv.insert(argv.end(), {"--bot-mistakes", mistakes});
    // These pointers refer into the strings of `argv`, so `argv` must not change from here until
    // the spawn. The list has to end in a null pointer.
    std::vector<char*> raw;
    for (std::string& arg : argv)
        raw.push_back(arg.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The redirections take effect in the child alone; this process keeps its own output for the
    // progress line, the errors and the table.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The path is used as given, without a search through PATH. Failure is reported as -1, which
    // the caller tests for.
    if (posix_spawn(&pid, o.game.c_str(), &actions, nullptr, raw.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

int RunBalanceCommand(const std::vector<std::string>& args, const std::string& self) {
    BalanceOptions o;
    std::string error;
    if (!Parse(args, o, error)) {
        std::cerr << "crowdlight balance: " << error << "\n";
        return 2;
    }
    if (o.contentDir.empty())
        o.contentDir = content::DefaultContentDir();
    if (o.game.empty())
        o.game = self;
    // hardware_concurrency may return 0 when it cannot tell, so the lower bound keeps at least one
    // game running; the upper bound stops the default at four. An explicit --jobs is not held to
    // four.
    if (o.jobs == 0)
        o.jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));

    game::StagesInstaller installer;
    const std::filesystem::path stagesFile = std::filesystem::path(o.contentDir) / "stages" / "stages.json";
    if (const engine::DataResult read = engine::ReadRecordFile(stagesFile, installer); !read.ok) {
        std::cerr << "crowdlight balance: " << read.error << "\n";
        return 2;
    }
    const game::StagesSet* set = installer.ChosenSet();
    if (set == nullptr || set->stages.empty()) {
        std::cerr << "crowdlight balance: " << stagesFile.string() << " holds no stage to play\n";
        return 2;
    }
    game::CharacterConfig crowds;
    const std::filesystem::path crowdsFile = std::filesystem::path(o.contentDir) / "run" / "character.json";
    if (const engine::DataResult read = engine::ReadRecordFile(crowdsFile, crowds); !read.ok) {
        std::cerr << "crowdlight balance: " << read.error << "\n";
        return 2;
    }
    const int stageCount = static_cast<int>(set->stages.size());
    // Asking for more stages than the set holds plays them all: --stages 50 on a set of 12 gives
    // 12.
    const int stages = o.stages > 0 ? std::min(o.stages, stageCount) : stageCount;

    std::error_code ec;
    // The process id in the name keeps two balance commands running at once out of each other's
    // files.
    const std::filesystem::path work =
        std::filesystem::temp_directory_path(ec) / ("crowdlight-balance-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work, ec);
    if (ec) {
        std::cerr << "crowdlight balance: cannot make a folder for the runs at " << work.string() << "\n";
        return 2;
    }

    // The order is stage, then careful before careless, then seed from 1. With 2 stages and 8
    // seeds that is 2 x 2 x 8 = 32 jobs, the first being stage0-careful-seed1.jsonl.
    std::vector<Job> jobs;
    for (int stage = 0; stage < stages; ++stage)
        for (const bool careless : {false, true})
            for (int seed = 1; seed <= o.seeds; ++seed)
                jobs.push_back(
                    {stage, seed, careless,
                     work / ("stage" + std::to_string(stage) + (careless ? "-careless" : "-careful") +
                             "-seed" + std::to_string(seed) + ".jsonl")});
    std::printf(
        "balance: %d stage(s) of set \"%s\" x %d seed(s) x a careful and a careless bot, %d game(s) at "
        "a time\n",
        stages, set->setId.c_str(), o.seeds, o.jobs);
    // Flushed now because the games can take long and buffered text would otherwise appear only
    // later.
    std::fflush(stdout);

    // Each run starts at its stage from a store of its own.
    std::map<pid_t, std::size_t> running;
    // Index of the next job to start. Jobs before it have been started, and `running` maps the
    // process id of each live one to its index.
    std::size_t next = 0;
    bool spawnFailed = false;
    // Fills the free places, then waits for one child to end, which frees a place for the next
    // round. With 4 places and 32 jobs, the fifth starts as soon as any of the first four ends.
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < o.jobs) {
            const Job& job = jobs[next];
            const std::filesystem::path prefs = work / ("prefs" + std::to_string(next) + ".sqlite3");
            // The stage must be stored before the game starts on this file, since the command line
            // names no stage.
            engine::OpenPrefs(prefs)->SetInt(game::StagesPrefsStrings::CURRENT_STAGE, job.stage);
            const pid_t pid = Spawn(o, job, prefs, work / "meshes");
            if (pid < 0) {
                std::cerr << "crowdlight balance: cannot start " << o.game << "\n";
                spawnFailed = true;
                // Skips the jobs not yet started, while the outer loop still waits for the games
                // already running, so that none is left writing into the folder.
                next = jobs.size();
                break;
            }
            running[pid] = next++;
        }
        // Reached with nothing running when the very first start fails; there is then no child to
        // wait for.
        if (running.empty())
            break;
        int status = 0;
        // The exit status is not used to judge a run; its trace decides that below.
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0)
            break;
        running.erase(done);
    }

    std::vector<std::vector<BalanceRun>> careful(static_cast<std::size_t>(stages));
    std::vector<std::vector<BalanceRun>> careless(static_cast<std::size_t>(stages));
    bool allFinished = !spawnFailed;
    // Unfinished runs are reported but still added, so they count among the runs of their row.
    // After a failed start this also covers the jobs that never ran.
    for (const Job& job : jobs) {
        std::string why;
        BalanceRun run = BalanceRun::FromTrace(job.trace.string(), kFrameSeconds, why);
        if (!run.finished) {
            allFinished = false;
            std::cerr << "crowdlight balance: stage " << job.stage + 1
                      << (job.careless ? " careless" : " careful") << " seed " << job.seed << ": " << why
                      << "\n";
        }
        (job.careless ? careless : careful)[static_cast<std::size_t>(job.stage)].push_back(run);
    }
    // The traces have to be read by now, as they go with the folder. A failure to remove it lands
    // in `ec` and does not change the result.
    std::filesystem::remove_all(work, ec);

    std::vector<BalanceRow> rows;
    for (int stage = 0; stage < stages; ++stage)
        rows.push_back(BalanceRow::Of(stage + 1, set->stages[static_cast<std::size_t>(stage)].stageScene,
                                      careful[static_cast<std::size_t>(stage)],
                                      careless[static_cast<std::size_t>(stage)], crowds.initialCount));
    std::fputs(FormatBalanceTable(rows).c_str(), stdout);
    if (!o.png.empty()) {
        if (!WriteBalancePlot(o.png, rows, error)) {
            std::cerr << "crowdlight balance: " << error << "\n";
            return 2;
        }
        std::printf("balance: plot written to %s\n", o.png.c_str());
    }
    // The table and plot are produced even when some run is unfinished; only the exit code tells
    // the two cases apart.
    return allFinished ? 0 : 1;
}

}  // namespace app

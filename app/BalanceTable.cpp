/*
 * Condenses the runs of each stage into figures and formats them as a text table. BalanceBot::Of
 * gathers one list per figure and turns each into a Spread; BalanceRow::Of does so for both bots
 * with the same pool size. FormatBalanceTable prints the careful bot's figures in full, and of the
 * careless one only the win rate and the notes. The number of figures in a Spread can differ from
 * the number of runs, which is why the formatting checks `count` before showing one.
 */
#include "app/BalanceTable.h"

#include <algorithm>
#include <cstdio>

namespace app {

// Takes the list by value because it sorts it; callers that are done with theirs move it in.
Spread Spread::Of(std::vector<double> values) {
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.count = static_cast<int>(n);
    s.min = values.front();
    s.max = values.back();
    // An even number of figures has no middle one, so the two nearest are averaged: 1, 2, 3, 10
    // gives 2.5.
    s.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
    return s;
}

BalanceBot BalanceBot::Of(const std::vector<BalanceRun>& runs, int poolSize) {
    BalanceBot bot;
    bot.runs = static_cast<int>(runs.size());
    std::vector<double> player, rival, margin, lost, seconds;
    for (const BalanceRun& run : runs) {
        // An unfinished run adds nothing to the figures but stays in `runs`, which WinRate divides
        // by. With 8 runs, 6 won and 1 unfinished, the rate is 75%, not 6 out of 7.
        if (!run.finished) {
            ++bot.unfinished;
            continue;
        }
        if (run.won) {
            ++bot.won;
            if (run.rivalAtClash && *run.rivalAtClash <= 0)
                ++bot.wonAgainstEmpty;
        }
        // A run counts once here even when both crowds reached the pool size.
        if ((run.playerAtClash && *run.playerAtClash >= poolSize) ||
            (run.rivalAtClash && *run.rivalAtClash >= poolSize))
            ++bot.atPoolCap;
        // A missing player crowd is entered as 0, while a missing rival is left out, so `rival`
        // can rest on fewer runs than `player`.
        player.push_back(run.playerAtClash.value_or(0));
        if (run.rivalAtClash)
            rival.push_back(*run.rivalAtClash);
        // The check on the player's size avoids dividing by zero. 80 against 60 gives 0.25; 50
        // against 75 gives -0.5, so the margin is negative when the rival is larger.
        if (run.playerAtClash && run.rivalAtClash && *run.playerAtClash > 0)
            margin.push_back(static_cast<double>(*run.playerAtClash - *run.rivalAtClash) /
                             *run.playerAtClash);
        lost.push_back(run.lostToRedLights);
        seconds.push_back(run.seconds);
    }
    bot.player = Spread::Of(std::move(player));
    bot.rival = Spread::Of(std::move(rival));
    bot.margin = Spread::Of(std::move(margin));
    bot.lost = Spread::Of(std::move(lost));
    bot.seconds = Spread::Of(std::move(seconds));
    return bot;
}

BalanceRow BalanceRow::Of(int stage, std::string scene, const std::vector<BalanceRun>& careful,
                          const std::vector<BalanceRun>& careless, int poolSize) {
    BalanceRow row;
    row.stage = stage;
    row.scene = std::move(scene);
    row.careful = BalanceBot::Of(careful, poolSize);
    row.careless = BalanceBot::Of(careless, poolSize);
    return row;
}

namespace {

// Median first, then the range, as in "12.5 (8-20)"; %g drops trailing zeros from whole numbers.
std::string Range(const Spread& s) {
    if (s.count == 0)
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%g (%g-%g)", s.median, s.min, s.max);
    return text;
}

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

// Each note ends in "; " so that notes of both bots can be joined directly; the caller cuts the
// last separator.
std::string Notes(const char* who, const BalanceBot& bot) {
    std::string notes;
    if (bot.unfinished > 0)
        notes += std::string(who) + " " + std::to_string(bot.unfinished) + " unfinished; ";
    if (bot.wonAgainstEmpty > 0)
        notes +=
            std::string(who) + " " + std::to_string(bot.wonAgainstEmpty) + " won against an empty rival; ";
    if (bot.atPoolCap > 0)
        notes += std::string(who) + " " + std::to_string(bot.atPoolCap) + " at the pool's cap; ";
    return notes;
}

}  // namespace

std::string FormatBalanceTable(const std::vector<BalanceRow>& rows) {
    std::string out;
    char line[512];
    // The column widths here, in the second header line and in the row format below must stay the
    // same for the columns to line up.
    std::snprintf(line, sizeof line, "%-5s %-10s %5s %-8s %-9s %-16s %-16s %-14s %-13s %-16s %s\n", "stage",
                  "scene", "runs", "careful", "careless", "player at clash", "rival at clash", "margin",
                  "red-light", "length s", "notes");
    out += line;
    std::snprintf(line, sizeof line, "%-5s %-10s %5s %-8s %-9s %-16s %-16s %-14s %-13s %-16s\n", "", "", "",
                  "wins", "wins", "median (range)", "median (range)", "median", "losses", "median");
    out += line;
    for (const BalanceRow& row : rows) {
        const BalanceBot& c = row.careful;
        // A dash stands for a margin that could not be computed, which differs from a true 0%.
        const std::string margin = c.margin.count > 0 ? Percent(c.margin.median) + " of crowd" : "-";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", c.seconds.median);
        std::string notes = Notes("careful", c) + Notes("careless", row.careless);
        // Without this check the subtraction would wrap around on an empty text, as the size is
        // unsigned.
        if (!notes.empty())
            notes.resize(notes.size() - 2);
        std::snprintf(line, sizeof line, "%-5d %-10s %5d %-8s %-9s %-16s %-16s %-14s %-13s %-16s %s\n",
                      row.stage, row.scene.c_str(), c.runs, Percent(c.WinRate()).c_str(),
                      Percent(row.careless.WinRate()).c_str(), Range(c.player).c_str(),
                      Range(c.rival).c_str(), margin.c_str(), Range(c.lost).c_str(),
                      c.seconds.count > 0 ? seconds : "-", notes.c_str());
        out += line;
    }
    out +=
        "careful: the bot takes the better gate of every row; careless: the worse one on a share of rows.\n"
        "margin: (player - rival) / player at the clash, the careful bot's.\n";
    return out;
}

}  // namespace app

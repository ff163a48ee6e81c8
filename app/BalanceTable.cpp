/*
 * Condenses the runs of each stage into one row of counts and spreads, and lays the rows out as
 * text. BalanceRow::Of sorts the runs into finished and unfinished and hands the finished figures
 * to Spread::Of; FormatBalanceTable only formats what these two worked out.
 */
#include "app/BalanceTable.h"

#include <algorithm>
#include <cstdio>

namespace app {

// Takes the values by copy because it sorts them. The ends of the sorted list are the range, and
// its middle is the median.
Spread Spread::Of(std::vector<double> values) {
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.count = static_cast<int>(n);
    s.min = values.front();
    s.max = values.back();
    // An even count has no middle value, so the two nearest are averaged: 3, 5, 9 gives 5, and 3,
    // 5, 9, 11 gives 7.
    s.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
    return s;
}

// An unfinished run counts in `runs` but adds nothing to the spreads. It therefore lowers the win
// rate: 6 wins in 8 runs with 1 unfinished is 75 %, not 6 of 7.
BalanceRow BalanceRow::Of(int stage, std::string scene, const std::vector<BalanceRun>& runs) {
    BalanceRow row;
    row.stage = stage;
    row.scene = std::move(scene);
    row.runs = static_cast<int>(runs.size());
    std::vector<double> player, rival, lost, seconds;
    for (const BalanceRun& run : runs) {
        if (!run.finished) {
            ++row.unfinished;
            continue;
        }
        if (run.won) {
            ++row.won;
            if (run.rivalAtClash && *run.rivalAtClash <= 0)
                ++row.wonAgainstEmpty;
        }
        // A missing player size goes in as 0, while a missing rival size is left out, so the two
        // spreads of a row can rest on different numbers of runs.
        player.push_back(run.playerAtClash.value_or(0));
        if (run.rivalAtClash)
            rival.push_back(*run.rivalAtClash);
        lost.push_back(run.lostToRedLights);
        seconds.push_back(run.seconds);
    }
    row.player = Spread::Of(std::move(player));
    row.rival = Spread::Of(std::move(rival));
    row.lost = Spread::Of(std::move(lost));
    row.seconds = Spread::Of(std::move(seconds));
    return row;
}

namespace {

// %g drops needless decimals: sizes 10 and 15 read "12.5 (10-15)". A dash tells no data apart from
// a real 0.
std::string Range(const Spread& s) {
    if (s.count == 0)
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, "%g (%g-%g)", s.median, s.min, s.max);
    return text;
}

}  // namespace

std::string FormatBalanceTable(const std::vector<BalanceRow>& rows) {
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "%-5s %-10s %5s %-9s %-16s %-16s %-13s %-18s %s\n", "stage", "scene",
                  "runs", "win rate", "player at clash", "rival at clash", "red-light", "length s", "notes");
    out += line;
    std::snprintf(line, sizeof line, "%-5s %-10s %5s %-9s %-16s %-16s %-13s %-18s\n", "", "", "", "",
                  "median (range)", "median (range)", "losses", "median (range)");
    out += line;
    for (const BalanceRow& row : rows) {
        std::string notes;
        if (row.unfinished > 0)
            notes += std::to_string(row.unfinished) + " unfinished ";
        if (row.wonAgainstEmpty > 0)
            notes += std::to_string(row.wonAgainstEmpty) + " won against an empty rival";
        char rate[16];
        std::snprintf(rate, sizeof rate, "%.0f%%", row.WinRate() * 100.0);
        // Lengths do not go through Range, as they are shown with one decimal throughout.
        char seconds[64];
        if (row.seconds.count > 0)
            std::snprintf(seconds, sizeof seconds, "%.1f (%.1f-%.1f)", row.seconds.median, row.seconds.min,
                          row.seconds.max);
        else
            std::snprintf(seconds, sizeof seconds, "-");
        // The widths here must match those of the two header lines above, or the columns no longer
        // line up.
        std::snprintf(line, sizeof line, "%-5d %-10s %5d %-9s %-16s %-16s %-13s %-18s %s\n", row.stage,
                      row.scene.c_str(), row.runs, rate, Range(row.player).c_str(), Range(row.rival).c_str(),
                      Range(row.lost).c_str(), seconds, notes.c_str());
        out += line;
    }
    return out;
}

}  // namespace app

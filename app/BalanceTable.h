#pragma once

#include <string>
#include <vector>

#include "app/BalanceRun.h"

namespace app {

/// Median and range of a handful of figures; all zero when there are none.
struct Spread {
    double median = 0.0;
    double min = 0.0;
    double max = 0.0;
    int count = 0;

    static Spread Of(std::vector<double> values);
};

/// How one kind of player fared on a stage over every seed.
struct BalanceBot {
    int runs = 0;
    int unfinished = 0;
    int won = 0;
    /// Won while the rival had nobody left at the clash.
    int wonAgainstEmpty = 0;
    /// Runs whose clash had a crowd as large as the pool: the pool, not the gates, set its size.
    int atPoolCap = 0;
    /// A crowd that died out before the clash counts 0.
    Spread player;
    Spread rival;
    /// (player − rival) / player at the clash, of the runs that reached one with a player crowd.
    Spread margin;
    Spread lost;
    Spread seconds;

    double WinRate() const { return runs > 0 ? static_cast<double>(won) / runs : 0.0; }
    static BalanceBot Of(const std::vector<BalanceRun>& runs, int poolSize);
};

/// One stage, played by a careful bot and a careless one.
struct BalanceRow {
    int stage = 0;
    std::string scene;
    BalanceBot careful;
    BalanceBot careless;

    static BalanceRow Of(int stage, std::string scene, const std::vector<BalanceRun>& careful,
                         const std::vector<BalanceRun>& careless, int poolSize);
};

/// The table the balance command prints, one line per stage under a header.
std::string FormatBalanceTable(const std::vector<BalanceRow>& rows);

}  // namespace app

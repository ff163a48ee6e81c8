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

/// One stage over every seed it was played with.
struct BalanceRow {
    int stage = 0;
    std::string scene;
    int runs = 0;
    int unfinished = 0;
    int won = 0;
    /// Won while the rival had nobody left at the clash.
    int wonAgainstEmpty = 0;
    /// A crowd that died out before the clash counts 0.
    Spread player;
    Spread rival;
    Spread lost;
    Spread seconds;

    double WinRate() const { return runs > 0 ? static_cast<double>(won) / runs : 0.0; }
    static BalanceRow Of(int stage, std::string scene, const std::vector<BalanceRun>& runs);
};

/// The table the balance command prints, one line per stage under a header.
std::string FormatBalanceTable(const std::vector<BalanceRow>& rows);

}  // namespace app

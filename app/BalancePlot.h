#pragma once

#include <string>
#include <vector>

namespace app {

struct BalanceRow;

/// A PNG with one column per stage, numbered under it: on top the win rates of the careful bot (green)
/// and the careless one (orange) on an axis of 0–100 %, below them the careful bot's clash sizes, the
/// player's in blue and the rival's in red, each a line over its range with a block at its median; a
/// legend and titles name them.
bool WriteBalancePlot(const std::string& path, const std::vector<BalanceRow>& rows, std::string& error);

}  // namespace app

#pragma once

#include <string>
#include <vector>

namespace app {

struct BalanceRow;

/// A PNG with one column per stage: the win rate as a green bar on top (grid lines every 25 %), and
/// below it the clash sizes, the player's in blue and the rival's in red, each a line over its range with
/// a block at its median (grid lines every 50 members).
bool WriteBalancePlot(const std::string& path, const std::vector<BalanceRow>& rows, std::string& error);

}  // namespace app

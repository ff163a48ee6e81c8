#pragma once

#include <string>
#include <vector>

namespace app {

/// `crowdlight balance [--stages N] [--seeds K] [--jobs J] [--mistakes RATE] [--png FILE] [--content DIR]
/// [--game PATH]`: the bot, erring on RATE of the rows (0.05 unless told), plays each of the first N authored
/// stages once per seed, J headless games at a time, and a table per stage is printed. `self` is this
/// program, run as the game unless --game names another. Returns 0, or 2 on bad arguments or content, or 1
/// when a run gave no result.
int RunBalanceCommand(const std::vector<std::string>& args, const std::string& self);

}  // namespace app

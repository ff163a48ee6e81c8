#pragma once

#include "app/Options.h"

namespace app {

/// Runs the game in a window, or headless with the null renderer, a fixed delta and a seed so that a
/// run repeats exactly. Returns the process exit code: 0 done, 1 the run did not reach what --until
/// asked, 2 bad input.
int RunGame(Options options);

}  // namespace app

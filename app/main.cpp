/*
 * Chooses what the process does from its first argument: a tool command, which gets the arguments
 * after its own name and whose result becomes the exit code, or else the game, run with the parsed
 * options.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AnalyticsCommand.h"
#if !__EMSCRIPTEN__
#include "app/BalanceCommand.h"
#endif
#include "app/CheckContentCommand.h"
#include "app/GameRunner.h"
#include "app/Options.h"
#include "app/PrefsCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "prefs")
        return app::RunPrefsCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "check-content")
        return app::RunCheckContentCommand({args.begin() + 1, args.end()});
#if !__EMSCRIPTEN__
    if (!args.empty() && args[0] == "balance")
        return app::RunBalanceCommand({args.begin() + 1, args.end()}, "/proc/self/exe");
#endif
    if (!args.empty() && args[0] == "analytics")
        return app::RunAnalyticsCommand({args.begin() + 1, args.end()});

    std::string error;
    auto options = app::ParseOptions(args, error);
    // A bad command line ends with 2 and its message on stderr, while asked-for help goes to
    // stdout and ends with 0.
    if (!options) {
        std::cerr << "crowdlight: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << app::UsageText();
        return 0;
    }
    return app::RunGame(*options);
}

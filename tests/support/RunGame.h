#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test {

struct RunResult {
    int code = -1;
    std::string out;
};

/// Runs the game binary through the shell and collects what it printed; every argument the tests pass
/// is a fixed test path without spaces.
/// `environment`, when given, is a command prefix such as "env -u DISPLAY".
inline RunResult RunGame(const std::string& args, const std::string& environment = {}) {
    RunResult r;
    const std::string command = (environment.empty() ? "" : environment + " ") +
                                std::string(CROWDLIGHT_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        r.out += buffer;
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace test

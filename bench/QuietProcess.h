#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace bench {

/// A program the benches start again and again, its output thrown away. The arguments, the environment
/// and the redirections are prepared once, so a timed loop pays only for the start itself.
class QuietProcess {
public:
    /// `args[0]` is the program, looked up on PATH unless it is a path; `env` is the whole environment.
    QuietProcess(std::vector<std::string> args, std::vector<std::string> env)
        : _args(std::move(args)), _env(std::move(env)) {
        for (std::string& a : _args)
            _argv.push_back(a.data());
        _argv.push_back(nullptr);
        for (std::string& e : _env)
            _envp.push_back(e.data());
        _envp.push_back(nullptr);
        posix_spawn_file_actions_init(&_actions);
        posix_spawn_file_actions_addopen(&_actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&_actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    /// With the bench's own environment.
    explicit QuietProcess(std::vector<std::string> args) : QuietProcess(std::move(args), Environment()) {}
    ~QuietProcess() { posix_spawn_file_actions_destroy(&_actions); }
    QuietProcess(const QuietProcess&) = delete;
    QuietProcess& operator=(const QuietProcess&) = delete;

    /// The started process, or 0 when it could not be started.
    pid_t Start() {
        pid_t pid = 0;
        return posix_spawnp(&pid, _argv[0], &_actions, nullptr, _argv.data(), _envp.data()) == 0 ? pid : 0;
    }

    /// The bench's own environment, one "NAME=value" an entry.
    static std::vector<std::string> Environment() {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e)
            env.emplace_back(*e);
        return env;
    }

private:
    std::vector<std::string> _args;
    std::vector<std::string> _env;
    std::vector<char*> _argv;
    std::vector<char*> _envp;
    posix_spawn_file_actions_t _actions{};
};

}  // namespace bench

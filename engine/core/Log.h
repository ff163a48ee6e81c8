#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* ToString(LogLevel level);

/// The game's log: information, warning and error lines through spdlog. A line with values in it is
/// written as a format and its arguments: `log::Warning("scene \"{}\" is missing", name)`.
namespace log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Lines are formatted on the stack; only a line longer than this takes memory from the heap.
inline constexpr std::size_t kLineRoom = 256;

template <typename... Args>
void WriteFormatted(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    fmt::basic_memory_buffer<char, kLineRoom> line;
    fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
    Write(level, std::string_view(line.data(), line.size()));
}

// At least one value, so that a plain line is never read as a format and may hold braces.
template <typename First, typename... Rest>
void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    WriteFormatted<First, Rest...>(LogLevel::Info, format, std::forward<First>(first),
                                   std::forward<Rest>(rest)...);
}
template <typename First, typename... Rest>
void Warning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    WriteFormatted<First, Rest...>(LogLevel::Warning, format, std::forward<First>(first),
                                   std::forward<Rest>(rest)...);
}
template <typename First, typename... Rest>
void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    WriteFormatted<First, Rest...>(LogLevel::Error, format, std::forward<First>(first),
                                   std::forward<Rest>(rest)...);
}

/// Silences the console (headless runs that print their own summary).
void SetConsoleEnabled(bool enabled);
}  // namespace log

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

/// Keeps every line logged while it lives; tests read it, the headless trace forwards it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    /// Lines of a level that contain `fragment`.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear();
    /// Called for each line as it is logged.
    void SetListener(std::function<void(const LogLine&)> listener);

private:
    struct Sink;
    std::shared_ptr<Sink> _sink;
};

}  // namespace engine

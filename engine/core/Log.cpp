/*
 * Sends log lines through one spdlog logger whose first sink is the console and whose further
 * sinks are the live captures. A capture adds its sink when built and takes it out when destroyed,
 * so it sees only the lines between. Its sink turns spdlog levels back into the game's own and
 * stores the lines under a lock that the readers take too.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

namespace {

// Built on the first call, so logging works even while other static objects are being initialised.
std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%l] %v");
        auto l = std::make_shared<spdlog::logger>("crowdlight", console);
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

LogLevel FromSpd(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err)
        return LogLevel::Error;
    if (level == spdlog::level::warn)
        return LogLevel::Warning;
    return LogLevel::Info;
}

}  // namespace

namespace log {
void Write(LogLevel level, std::string_view text) {
    switch (level) {
        case LogLevel::Info:
            // The text is passed as an argument, so braces in it are printed and not read as a
            // format.
            Logger()->info("{}", text);
            break;
        case LogLevel::Warning:
            Logger()->warn("{}", text);
            break;
        case LogLevel::Error:
            Logger()->error("{}", text);
            break;
    }
}
void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void SetConsoleEnabled(bool enabled) {
    auto& sinks = Logger()->sinks();
    // Mutes the console sink alone, which is first because captures are appended; they go on
    // receiving lines.
    if (!sinks.empty())
        sinks.front()->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}
}  // namespace log

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    // The base class holds its own mutex while a line is sunk; this one guards the data against
    // readers that come from outside the logger.
    std::mutex dataMutex;
    std::vector<LogLine> lines;
    std::function<void(const LogLine&)> listener;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        LogLine line{FromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())};
        std::lock_guard lock(dataMutex);
        // Runs with both locks held: a listener that logs or calls back into this capture would
        // deadlock. It hears the line before it is stored.
        if (listener)
            listener(line);
        lines.push_back(std::move(line));
    }
    void flush_() override {}
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) {
    Logger()->sinks().push_back(_sink);
}

LogCapture::~LogCapture() {
    auto& sinks = Logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), std::static_pointer_cast<spdlog::sinks::sink>(_sink)),
                sinks.end());
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_sink->dataMutex);
    return _sink->lines;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    int n = 0;
    // An empty fragment is found at position 0 of any text, so the default counts each line of the
    // level.
    for (const auto& l : Lines())
        if (l.level == level && l.text.find(fragment) != std::string::npos)
            ++n;
    return n;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : Lines())
        if (l.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_sink->dataMutex);
    _sink->lines.clear();
}

void LogCapture::SetListener(std::function<void(const LogLine&)> listener) {
    std::lock_guard lock(_sink->dataMutex);
    _sink->listener = std::move(listener);
}

}  // namespace engine

#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

/// One JSON object per line, in the order things happened, each with the frame it happened in.
class TraceWriter {
public:
    /// False, with `error` set, when the file cannot be written, or is a pipe nothing reads (which
    /// would hang the game at its first line).
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return _out.is_open(); }
    /// Why a line could not be written (a full disk, say), or empty: a run whose trace is cut short
    /// says so and fails.
    const std::string& WriteError() const { return _writeError; }

    void Event(long long frame, const std::string& name, nlohmann::json args);
    void Log(long long frame, const std::string& level, const std::string& text);
    void Prefs(long long frame, const std::string& key, nlohmann::json value);
    void PrefsDeleted(long long frame, const std::string& key);
    /// Any further kind of line: {"frame", "kind", ...fields}.
    void Line(long long frame, const std::string& kind, nlohmann::json fields);

private:
    void Write(const nlohmann::ordered_json& line);

    std::ofstream _out;
    std::string _path;
    std::string _writeError;
};

}  // namespace app

#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

/// One JSON object per line, in the order things happened, each with the frame it happened in.
class TraceWriter {
public:
    /// False, with `error` set, when the file cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return _out.is_open(); }

    void Event(long long frame, const std::string& name, nlohmann::json args);
    void Log(long long frame, const std::string& level, const std::string& text);
    void Prefs(long long frame, const std::string& key, nlohmann::json value);
    void PrefsDeleted(long long frame, const std::string& key);
    /// Any further kind of line: {"frame", "kind", ...fields}.
    void Line(long long frame, const std::string& kind, nlohmann::json fields);

private:
    void Write(const nlohmann::ordered_json& line);

    std::ofstream _out;
};

}  // namespace app

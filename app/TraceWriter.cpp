#include "app/TraceWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/core/OutputFile.h"

namespace app {

bool TraceWriter::Open(const std::string& path, std::string& error) {
    _path = path;
    if (!engine::IsWritableOutput(path, error)) {
        error = "cannot write the trace file \"" + path + "\": " + error;
        return false;
    }
    _out.open(path, std::ios::out | std::ios::trunc);
    if (!_out) {
        error = "cannot write the trace file \"" + path + "\"";
        return false;
    }
    return true;
}

void TraceWriter::Write(const nlohmann::ordered_json& line) {
    if (!_out.is_open())
        return;
    // Replace invalid UTF-8 rather than throw: a log line may quote outside input.
    _out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    _out.flush();
    if (!_out && _writeError.empty()) {
        _writeError =
            "the trace file \"" + _path + "\" could not be written to the end (" + std::strerror(errno) + ")";
    }
}

void TraceWriter::Event(long long frame, const std::string& name, nlohmann::json args) {
    // A run without a trace file builds no lines.
    if (!IsOpen())
        return;
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["kind"] = "event";
    line["name"] = name;
    line["args"] = std::move(args);
    Write(line);
}

void TraceWriter::Log(long long frame, const std::string& level, const std::string& text) {
    // A run without a trace file builds no lines.
    if (!IsOpen())
        return;
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["kind"] = "log";
    line["level"] = level;
    line["text"] = text;
    Write(line);
}

void TraceWriter::Prefs(long long frame, const std::string& key, nlohmann::json value) {
    // A run without a trace file builds no lines.
    if (!IsOpen())
        return;
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["kind"] = "prefs";
    line["key"] = key;
    line["value"] = std::move(value);
    Write(line);
}

void TraceWriter::PrefsDeleted(long long frame, const std::string& key) {
    // A run without a trace file builds no lines.
    if (!IsOpen())
        return;
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["kind"] = "prefs";
    line["key"] = key;
    line["deleted"] = true;
    Write(line);
}

void TraceWriter::Line(long long frame, const std::string& kind, nlohmann::json fields) {
    // A run without a trace file builds no lines.
    if (!IsOpen())
        return;
    nlohmann::ordered_json line;
    line["frame"] = frame;
    line["kind"] = kind;
    for (auto& [k, v] : fields.items())
        line[k] = v;
    Write(line);
}

}  // namespace app

/*
 * Collects what goes wrong while a record is read from JSON and turns it into one DataResult. The
 * checks return true to go on and false to stop. They share the current field path, which Scope
 * objects extend, so a message can say where reading stood. Result comes last: a stored error
 * takes precedence over the list of unknown fields.
 */
#include "engine/data/JsonReader.h"

#include <algorithm>

namespace engine::detail {

// Supplies the "got ..." half of a message. A boolean is named by its value, so a misplaced one
// reads "got true".
std::string JsonKindName(const nlohmann::ordered_json& json) {
    switch (json.type()) {
        case nlohmann::ordered_json::value_t::null:
            return "null";
        case nlohmann::ordered_json::value_t::boolean:
            return json.get<bool>() ? "true" : "false";
        case nlohmann::ordered_json::value_t::string:
            return "a string";
        case nlohmann::ordered_json::value_t::array:
            return "a list";
        case nlohmann::ordered_json::value_t::object:
            return "an object";
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            return "a number";
        default:
            return "nothing";
    }
}

JsonReader::JsonReader(std::string context, const LoadOptions& options)
    : _context(std::move(context)), _options(options) {}

// Returns false in every case, so callers can write `return Fail(...)`. The first problem is kept
// and later calls change nothing. With context "a.json" and path "stages[2].name", the text starts
// with: a.json: field "stages[2].name":
bool JsonReader::Fail(const std::string& problem) {
    if (!_error.empty()) {
        return false;
    }
    std::string where = _context.empty() ? std::string() : _context + ": ";
    if (!_path.empty()) {
        where += "field \"" + _path + "\": ";
    }
    _error = where + problem;
    return false;
}

bool JsonReader::NoteUnknown(const std::string& key) {
    const std::string path = _path.empty() ? key : _path + "." + key;
    switch (_options.unknownFields) {
        case UnknownFields::Ignore:
            return true;
        case UnknownFields::Warn:
            _unknown.push_back(path);
            return true;
        case UnknownFields::Fail: {
            // Puts the key on the path, so that the error names the unknown field and not its
            // parent.
            Scope scope(_path, Member(key));
            return Fail("unknown field");
        }
    }
    return true;
}

// Asset checks name fields without list indices, so the path is reduced first:
// "stages[2].environment" becomes "stages.environment", and "sprites[0]" becomes "sprites". An
// empty id passes.
bool JsonReader::CheckAsset(const std::string& id) {
    if (_options.assets.empty() || id.empty()) {
        return true;
    }
    std::string field;
    field.reserve(_path.size());
    for (std::size_t i = 0; i < _path.size(); ++i) {
        if (_path[i] == '[') {
            // Jumps to the closing bracket; the loop's own increment then steps past it.
            i = _path.find(']', i);
            if (i == std::string::npos) {
                break;
            }
            continue;
        }
        field += _path[i];
    }
    for (const AssetCheck& check : _options.assets) {
        // Checks without an `exists` function are skipped. When several name the same field, the
        // id must pass each of them.
        if (check.field == field && check.exists && !check.exists(id)) {
            return Fail("names a missing " + check.kind + " \"" + id + "\"");
        }
    }
    return true;
}

// Reads a group of numbers either from a list, by position, or from an object, by name. `names`
// must hold `count` entries. Components the JSON leaves out keep the values the caller put there:
// with minCount 3 and count 4, a list of three leaves values[3] alone. A failure partway leaves
// the earlier components already written.
bool JsonReader::ReadFloats(const Json& json, float* values, std::size_t count, const char* const* names,
                            std::size_t minCount, const char* what) {
    if (json.is_array()) {
        if (json.size() < minCount || json.size() > count) {
            return Fail("expected " + std::string(what) + ", got a list of " + std::to_string(json.size()));
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            Scope scope(_path, Index(i));
            if (!ReadFloat(json[i], values[i])) {
                return false;
            }
        }
        return true;
    }
    if (json.is_object()) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto it = json.find(names[i]);
            if (it != json.end()) {
                Scope scope(_path, Member(names[i]));
                if (!ReadFloat(*it, values[i])) {
                    return false;
                }
            }
        }
        // A second pass over the keys finds those that match no component; NoteUnknown stops the
        // read only when the options say Fail.
        for (const auto& item : json.items()) {
            const std::string& key = item.key();
            const bool known =
                std::find_if(names, names + count, [&](const char* n) { return key == n; }) != names + count;
            if (!known && !NoteUnknown(key)) {
                return false;
            }
        }
        return true;
    }
    return Fail("expected " + std::string(what) + ", got " + JsonKindName(json));
}

DataResult JsonReader::Result() const {
    if (!_error.empty()) {
        return DataResult::Failure(_error);
    }
    DataResult result;
    if (!_unknown.empty()) {
        // Two ignored keys give: a.json: unknown fields ignored: "colour", "camera.zoom". The
        // result stays ok.
        result.warning = (_context.empty() ? std::string() : _context + ": ") + "unknown fields ignored:";
        for (std::size_t i = 0; i < _unknown.size(); ++i) {
            result.warning += (i == 0 ? " \"" : ", \"") + _unknown[i] + "\"";
        }
    }
    return result;
}

}  // namespace engine::detail

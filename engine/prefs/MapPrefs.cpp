/*
 * Answers reads from an in-memory map and sends both typed setters through the virtual Set, so a
 * derived store has one place to handle writes.
 */
#include "engine/prefs/MapPrefs.h"

namespace engine {

bool MapPrefs::HasKey(const std::string& key) const {
    return _values.contains(key);
}

// A value stored under the key as another type also yields the default: after SetString("a", "5"),
// GetInt("a", 1) returns 1, as nothing is converted.
int MapPrefs::GetInt(const std::string& key, int defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<int>(it->second)) {
        return defaultValue;
    }
    return std::get<int>(it->second);
}

std::string MapPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) {
        return defaultValue;
    }
    return std::get<std::string>(it->second);
}

std::optional<PrefValue> MapPrefs::Get(const std::string& key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MapPrefs::SetInt(const std::string& key, int value) {
    Set(key, PrefValue{value});
}

void MapPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, PrefValue{value});
}

// Keys come out in ascending order, since the map is sorted.
std::vector<std::string> MapPrefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values) {
        keys.push_back(key);
    }
    return keys;
}

}  // namespace engine

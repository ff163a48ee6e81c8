#include "engine/prefs/MemoryPrefs.h"

namespace engine {

bool MemoryPrefs::HasKey(const std::string& key) const {
    return _values.contains(key);
}

int MemoryPrefs::GetInt(const std::string& key, int defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<int>(it->second)) {
        return defaultValue;
    }
    return std::get<int>(it->second);
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) {
        return defaultValue;
    }
    return std::get<std::string>(it->second);
}

std::optional<PrefValue> MemoryPrefs::Get(const std::string& key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryPrefs::SetInt(const std::string& key, int value) {
    Set(key, PrefValue{value});
}

void MemoryPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, PrefValue{value});
}

void MemoryPrefs::Set(const std::string& key, PrefValue value) {
    auto& slot = _values[key];
    slot = std::move(value);
    const PrefValue written = slot;
    _onWritten.Raise(key, written);
}

void MemoryPrefs::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) {
        _onDeleted.Raise(key);
    }
}

std::vector<std::string> MemoryPrefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values) {
        keys.push_back(key);
    }
    return keys;
}

}  // namespace engine

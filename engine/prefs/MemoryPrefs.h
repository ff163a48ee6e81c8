#pragma once

#include <map>

#include "engine/prefs/Prefs.h"

namespace engine {

/// A store that forgets everything when it goes away; tests and throwaway runs use it.
class MemoryPrefs final : public Prefs {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    std::optional<PrefValue> Get(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    std::vector<std::string> Keys() const override;

private:
    void Set(const std::string& key, PrefValue value);

    std::map<std::string, PrefValue> _values;
};

}  // namespace engine
